#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace vudizoda {

// The message box. Its text is the log and is kept exactly as written, every CR and LF in
// place; the view shows it the way a Windows text box does: CR LF breaks a line, a lone CR
// or LF shows nothing. While the box cannot be seen (never shown yet, minimised, or hidden in the tray)
// only the text is kept: laying lines out loads the fonts of their script (for Chinese a
// large one) and costs every feed cycle, for a view nobody sees. What the view lacks goes in
// when the box shows.
class MessageBoxText final : public QPlainTextEdit {
public:
    explicit MessageBoxText(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void append(const QString& piece);
    void set_text(const QString& text);
    // Paints now: the reset countdown runs without the event loop.
    void refresh();
    // Brings the view up to date with the text now, seen or not (the window calls it when it
    // is restored from minimised, which shows no widget anew).
    void show_pending();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QString display_form(const QString& text);
    bool seen() const;

    QString m_text;
    QString m_pending;            // view text not yet in the document
    bool m_pending_whole = false;  // m_pending replaces the document rather than ending it
};

}  // namespace vudizoda
