#pragma once

// The two captions the tick rewrites every second, made without allocating: the time format
// is worked out once, and each text is written into one of two buffers in turn, so the label
// holding the last text never shares the buffer being written.

#include <QString>
#include <vector>

#include "base/clock.h"

namespace vudizoda {

class TickCaptions {
public:
    // The clock line: prefix, then the time in the given format (the system's own).
    TickCaptions(QString clock_prefix, const QString& time_format);

    const QString& clock_text(const LocalTime& t);
    // At least three digits, with leading zeros (060, 005, -995).
    const QString& countdown_text(int value);

private:
    enum class Part { literal, hour12, hour24, minute, second, ampm, millis };
    struct Piece {
        Part part;
        int width;  // digits; for literals the index into m_literals
    };
    QString& next_buffer(bool clock);
    static void append_number(QString& out, int value, int width);

    QString m_prefix;
    std::vector<Piece> m_pieces;
    std::vector<QString> m_literals;
    QString m_am;
    QString m_pm;
    QString m_clock[2];
    QString m_countdown[2];
    int m_clock_turn = 0;
    int m_countdown_turn = 0;
};

}  // namespace vudizoda
