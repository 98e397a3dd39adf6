#include "app/message_box_text.h"

#include <QScrollBar>
#include <QTextCursor>

namespace vudizoda {

MessageBoxText::MessageBoxText(QWidget* parent) : QPlainTextEdit(parent) {
    setReadOnly(true);
    // Nobody edits the box, and every appended line would otherwise stay on the undo stack for
    // the whole run.
    setUndoRedoEnabled(false);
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
    m_pending += joins ? QStringLiteral("\n") + display_form(piece.mid(1)) : display_form(piece);
    if (seen()) show_pending();
}

void MessageBoxText::set_text(const QString& text) {
    m_text = text;
    m_pending = display_form(text);
    m_pending_whole = true;
    if (seen()) show_pending();
}

// A minimised window counts as visible, but nobody sees its lines either.
bool MessageBoxText::seen() const { return isVisible() && !window()->isMinimized(); }

void MessageBoxText::show_pending() {
    if (m_pending_whole) {
        setPlainText(m_pending);
    } else if (!m_pending.isEmpty()) {
        QTextCursor cursor(document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(m_pending);
    } else {
        return;
    }
    m_pending.clear();
    m_pending_whole = false;
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

void MessageBoxText::showEvent(QShowEvent* event) {
    show_pending();
    QPlainTextEdit::showEvent(event);
}

void MessageBoxText::refresh() { viewport()->repaint(); }

}  // namespace vudizoda
