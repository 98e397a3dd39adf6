#include "app/message_box_text.h"

#include <QScrollBar>
#include <QTextCursor>

namespace vudizoda {

MessageBoxText::MessageBoxText(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
}

QString MessageBoxText::display_form(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            out += QLatin1Char('\n');
            ++i;
        } else if (c != QLatin1Char('\r') && c != QLatin1Char('\n')) {
            out += c;
        }
    }
    return out;
}

void MessageBoxText::append(const QString& piece) {
    // A CR LF split across two pieces is joined so the view matches the text.
    const bool joins = m_text.endsWith(QLatin1Char('\r')) && piece.startsWith(QLatin1Char('\n'));
    m_text += piece;
    if (!m_view_written) return;
    QTextCursor cursor(document());
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(joins ? QStringLiteral("\n") + display_form(piece.mid(1))
                            : display_form(piece));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MessageBoxText::set_text(const QString& text) {
    m_text = text;
    if (!m_view_written) return;
    setPlainText(display_form(text));
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MessageBoxText::showEvent(QShowEvent* event) {
    if (!m_view_written) {
        m_view_written = true;
        set_text(m_text);
    }
    QPlainTextEdit::showEvent(event);
}

void MessageBoxText::refresh() { viewport()->repaint(); }

}  // namespace vudizoda
