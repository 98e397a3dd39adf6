#include "app/tick_captions.h"

#include <QLocale>
#include <cstdlib>

namespace vudizoda {

TickCaptions::TickCaptions(QString clock_prefix, const QString& time_format)
    : m_prefix(std::move(clock_prefix)) {
    // The tokens of a Qt time format; text in quotes and every other character is literal.
    QString literal;
    const auto flush = [&] {
        if (literal.isEmpty()) return;
        m_pieces.push_back({Part::literal, static_cast<int>(m_literals.size())});
        m_literals.push_back(literal);
        literal.clear();
    };
    const bool twelve_hour = time_format.contains(QLatin1Char('a'), Qt::CaseInsensitive);
    for (qsizetype i = 0; i < time_format.size();) {
        const QChar c = time_format[i];
        qsizetype run = 1;
        while (i + run < time_format.size() && time_format[i + run] == c) ++run;
        if (c == QLatin1Char('\'')) {
            const qsizetype end = time_format.indexOf(QLatin1Char('\''), i + 1);
            literal += time_format.mid(i + 1, (end < 0 ? time_format.size() : end) - i - 1);
            i = end < 0 ? time_format.size() : end + 1;
            continue;
        }
        Part part = Part::literal;
        if (c == QLatin1Char('h'))
            part = twelve_hour ? Part::hour12 : Part::hour24;
        else if (c == QLatin1Char('H'))
            part = Part::hour24;
        else if (c == QLatin1Char('m'))
            part = Part::minute;
        else if (c == QLatin1Char('s'))
            part = Part::second;
        else if (c == QLatin1Char('z'))
            part = Part::millis;
        else if (c == QLatin1Char('a') || c == QLatin1Char('A')) {
            part = Part::ampm;
            const QLocale locale = QLocale::system();
            m_am = c == QLatin1Char('a') ? locale.amText().toLower() : locale.amText().toUpper();
            m_pm = c == QLatin1Char('a') ? locale.pmText().toLower() : locale.pmText().toUpper();
            // "AP" and "ap" are one token.
            if (i + 1 < time_format.size() && time_format[i + 1].toLower() == QLatin1Char('p'))
                run = 2;
            else
                run = 1;
        }
        if (part == Part::literal) {
            literal += time_format.mid(i, run);
        } else {
            flush();
            const int width = part == Part::millis ? (run >= 3 ? 3 : 1) : (run >= 2 ? 2 : 1);
            m_pieces.push_back({part, width});
        }
        i += run;
    }
    flush();
    // Room for the longest text, so writing never grows a buffer.
    for (QString& b : m_clock) b.reserve(m_prefix.size() + time_format.size() + 16);
    for (QString& b : m_countdown) b.reserve(16);
}

QString& TickCaptions::next_buffer(bool clock) {
    int& turn = clock ? m_clock_turn : m_countdown_turn;
    turn ^= 1;
    QString& b = (clock ? m_clock : m_countdown)[turn];
    b.resize(0);  // keeps the capacity
    return b;
}

void TickCaptions::append_number(QString& out, int value, int width) {
    if (value < 0) out.append(QLatin1Char('-'));
    const unsigned magnitude = static_cast<unsigned>(std::abs(value));
    char digits[12];
    int n = 0;
    unsigned v = magnitude;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    for (int pad = (value < 0 ? width - 1 : width) - n; pad > 0; --pad)
        out.append(QLatin1Char('0'));
    while (n > 0) out.append(QLatin1Char(digits[--n]));
}

const QString& TickCaptions::clock_text(const LocalTime& t) {
    QString& out = next_buffer(true);
    out.append(m_prefix);
    for (const Piece& p : m_pieces) {
        switch (p.part) {
            case Part::literal:
                out.append(m_literals[static_cast<std::size_t>(p.width)]);
                break;
            case Part::hour24:
                append_number(out, t.hour, p.width);
                break;
            case Part::hour12:
                append_number(out, t.hour % 12 == 0 ? 12 : t.hour % 12, p.width);
                break;
            case Part::minute:
                append_number(out, t.minute, p.width);
                break;
            case Part::second:
                append_number(out, t.second, p.width);
                break;
            case Part::millis:
                append_number(out, 0, p.width);
                break;
            case Part::ampm:
                out.append(t.hour < 12 ? m_am : m_pm);
                break;
        }
    }
    return out;
}

const QString& TickCaptions::countdown_text(int value) {
    QString& out = next_buffer(false);
    append_number(out, value, 3);
    return out;
}

}  // namespace vudizoda
