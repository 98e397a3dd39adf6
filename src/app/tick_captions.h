#pragma once

// The two captions the tick rewrites: the clock line and the feed countdown.

#include <QLocale>
#include <QString>

#include "base/clock.h"

namespace vudizoda {

class TickCaptions {
public:
    // The clock line: prefix, then the time in the locale's long time format.
    TickCaptions(QString clock_prefix, const QLocale& locale);
    // The same with a time format of the locale's own (a format the user set).
    TickCaptions(QString clock_prefix, QLocale locale, const QString& time_format);

    QString clock_text(const LocalTime& t) const;
    // At least three digits, with leading zeros (060, 005, -995).
    const QString& countdown_text(int value);

private:
    static void append_number(QString& out, int value, int width);

    QString m_prefix;
    QLocale m_locale;
    QString m_format;  // the time format as Qt renders it right, without the zone
    // Written in turn, so the label holding the last text never shares the one being written.
    QString m_countdown[2];
    int m_countdown_turn = 0;
};

}  // namespace vudizoda
