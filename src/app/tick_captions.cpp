#include "app/tick_captions.h"

#include <QTime>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vudizoda {
namespace {

// A Qt time format as a list of fields (a run of one format letter, or "AP" in any case) and
// literals (the text they show, quotes resolved).
struct Item {
    bool field;
    QString text;
};

bool is_format_letter(QChar c) {
    return (c >= QLatin1Char('a') && c <= QLatin1Char('z')) ||
           (c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

void add_literal(std::vector<Item>& items, const QString& text) {
    if (text.isEmpty()) return;
    if (!items.empty() && !items.back().field)
        items.back().text += text;
    else
        items.push_back({false, text});
}

std::vector<Item> parse_format(const QString& f) {
    std::vector<Item> items;
    const QChar quote = QLatin1Char('\'');
    for (qsizetype i = 0; i < f.size();) {
        const QChar c = f[i];
        if (c == quote) {
            // '' is a quote; otherwise up to the closing quote, where '' is a quote again.
            if (i + 1 < f.size() && f[i + 1] == quote) {
                add_literal(items, QString(quote));
                i += 2;
                continue;
            }
            QString text;
            ++i;
            while (i < f.size()) {
                if (f[i] == quote) {
                    if (i + 1 < f.size() && f[i + 1] == quote) {
                        text += quote;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += f[i++];
            }
            add_literal(items, text);
            continue;
        }
        if (!is_format_letter(c)) {
            add_literal(items, QString(c));
            ++i;
            continue;
        }
        qsizetype run = 1;
        if (c.toLower() == QLatin1Char('a') && i + 1 < f.size() &&
            f[i + 1].toLower() == QLatin1Char('p'))
            run = 2;
        else
            while (i + run < f.size() && f[i + run] == c) ++run;
        items.push_back({true, f.mid(i, run)});
        i += run;
    }
    return items;
}

QString write_format(const std::vector<Item>& items) {
    QString f;
    for (const Item& item : items) {
        if (item.field) {
            f += item.text;
        } else if (!item.text.isEmpty()) {
            QString text = item.text;
            f += QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
                 QLatin1Char('\'');
        }
    }
    return f;
}

bool is_gap(QChar c) {
    return c.isSpace() || c == QLatin1Char(',') || c == QChar(0xFF0C) || c == QChar(0x3001) ||
           c == QChar(0x060C);
}

QString trimmed_end(const QString& s, bool (*drop)(QChar)) {
    qsizetype n = s.size();
    while (n > 0 && drop(s[n - 1])) --n;
    return s.left(n);
}

QString trimmed_start(const QString& s, bool (*drop)(QChar)) {
    qsizetype n = 0;
    while (n < s.size() && drop(s[n])) ++n;
    return s.mid(n);
}

bool is_space(QChar c) { return c.isSpace(); }

// The bracket or quote pair around a zone that is gone: "[t]", "(t)", "''t''", "「t」".
void drop_emptied_pair(QString& before, QString& after) {
    // Each opening character above its closing one.
    static const QString opens = QStringLiteral("([{'\"（［【〔「『〈《«‹“‘„");
    static const QString closes = QStringLiteral(")]}'\"）］】〕」』〉》»›”’“");
    const QString open = trimmed_end(before, is_space);
    const QString close = trimmed_start(after, is_space);
    if (open.isEmpty() || close.isEmpty()) return;
    for (qsizetype k = 0; k < opens.size(); ++k) {
        if (open.back() == opens[k] && close.front() == closes[k]) {
            before = open.chopped(1);
            after = close.mid(1);
            return;
        }
    }
}

// The clock line never showed a time zone: each zone field goes, with the brackets or quotes
// it leaves empty and the blank or comma that set it apart.
void remove_zone(std::vector<Item>& items) {
    for (std::size_t i = 0; i < items.size();) {
        if (!items[i].field || items[i].text.front() != QLatin1Char('t')) {
            ++i;
            continue;
        }
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        const bool literal_before = i > 0 && !items[i - 1].field;
        const bool literal_after = i < items.size() && !items[i].field;
        QString before = literal_before ? items[i - 1].text : QString();
        QString after = literal_after ? items[i].text : QString();
        drop_emptied_pair(before, after);
        const auto is_field = [](const Item& item) { return item.field; };
        const bool text_before = !trimmed_end(before, is_gap).isEmpty() ||
                                 std::any_of(items.begin(), items.begin() + i, is_field);
        const bool text_after = !trimmed_start(after, is_gap).isEmpty() ||
                                std::any_of(items.begin() + i, items.end(), is_field);
        if (text_before && text_after) {
            // In the middle one separator stays.
            if (!before.isEmpty() && is_gap(before.back())) after = trimmed_start(after, is_gap);
        } else {
            before = trimmed_end(before, is_gap);
            after = trimmed_start(after, is_gap);
        }
        if (literal_after) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
        if (literal_before) {
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(i - 1));
            --i;
        }
        const QString joined = before + after;
        if (!joined.isEmpty())
            items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), Item{false, joined});
    }
}

// What Qt 6.4 gets wrong in the locales' own formats: the day period "B" (zh_TW) is printed as
// a letter, so it becomes the locale's AM/PM text in the locale's own case, which also makes
// "h" the 12-hour hour; and the zone, which the clock line never shows.
QString clock_format(const QString& time_format) {
    std::vector<Item> items = parse_format(time_format);
    for (Item& item : items)
        if (item.field && item.text.front() == QLatin1Char('B')) item.text = QStringLiteral("Ap");
    remove_zone(items);
    return write_format(items);
}

}  // namespace

TickCaptions::TickCaptions(QString clock_prefix, const QLocale& locale)
    : TickCaptions(std::move(clock_prefix), locale, locale.timeFormat(QLocale::LongFormat)) {}

TickCaptions::TickCaptions(QString clock_prefix, QLocale locale, const QString& time_format)
    : m_prefix(std::move(clock_prefix)),
      m_locale(std::move(locale)),
      m_format(clock_format(time_format)) {
    for (QString& b : m_countdown) b.reserve(16);
}

QString TickCaptions::clock_text(const LocalTime& t) const {
    return m_prefix + m_locale.toString(QTime(t.hour, t.minute, t.second), m_format);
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

const QString& TickCaptions::countdown_text(int value) {
    m_countdown_turn ^= 1;
    QString& out = m_countdown[m_countdown_turn];
    out.resize(0);  // keeps the capacity
    append_number(out, value, 3);
    return out;
}

}  // namespace vudizoda
