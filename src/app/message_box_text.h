#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace vudizoda {

// The message box. Its text is the log and is kept exactly as written, every CR and LF in
// place; the view shows it the way a Windows text box does: CR LF breaks a line, a lone CR
// or LF shows nothing. Until the box first shows, only the text is kept: laying lines out
// loads the fonts of their script (for Chinese a large one), which a box nobody has seen does
// not need; the view is written from the text then.
class MessageBoxText final : public QPlainTextEdit {
public:
    explicit MessageBoxText(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void append(const QString& piece);
    void set_text(const QString& text);
    // Paints now: the reset countdown runs without the event loop.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    static QString display_form(const QString& text);

    QString m_text;
    bool m_view_written = false;  // the view follows the text from the first showing on
};

}  // namespace vudizoda
