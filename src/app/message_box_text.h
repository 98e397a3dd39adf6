#pragma once

#include <QPlainTextEdit>
#include <QString>

namespace vudizoda {

// The message box. Its text is the log and is kept exactly as written, every CR and LF in
// place; the view shows it the way a Windows text box does: CR LF breaks a line, a lone CR
// or LF shows nothing.
class MessageBoxText final : public QPlainTextEdit {
public:
    explicit MessageBoxText(QWidget* parent = nullptr);

    const QString& text() const { return m_text; }
    void append(const QString& piece);
    void set_text(const QString& text);
    // Paints now: the reset countdown runs without the event loop.
    void refresh();

private:
    static QString display_form(const QString& text);

    QString m_text;
};

}  // namespace vudizoda
