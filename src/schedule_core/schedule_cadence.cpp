/*
 * Turns a local date and time into one count of seconds and decides from it and the tick count
 * when a run is due. Only due() records a run's tick and second; ticks_until_due() just reads them
 * and answers 1 until due() has run once.
 */
#include "schedule_core/schedule_cadence.h"

#include <algorithm>

namespace vudizoda {

long long local_seconds(const LocalTime& t) {
    // Days from the civil date (proleptic Gregorian), after Howard Hinnant's algorithm.
    const long long y = t.year - (t.month <= 2 ? 1 : 0);
    // Check with 1970-01-01: y 1969, era 4, yoe 369, mp 10, doy 306, doe 135080, so days = 584388
    // + 135080 - 719468 = 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    const long long mp = (t.month + 9) % 12;
    const long long doy = (153 * mp + 2) / 5 + t.day - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long long days = era * 146097 + doe - 719468;
    return days * 86400 + t.seconds_since_midnight();
}

bool ScheduleCadence::due(std::int32_t uptime_seconds, const LocalTime& now) {
    const long long second = local_seconds(now);
    const bool run = !m_last_tick || uptime_seconds - *m_last_tick >= kTicks ||
                     second - m_last_second >= kSeconds || second < m_last_second;
    if (run) {
        m_last_tick = uptime_seconds;
        m_last_second = second;
    }
    return run;
}

int ScheduleCadence::ticks_until_due(std::int32_t uptime_seconds, const LocalTime& now) const {
    if (!m_last_tick) return 1;
    const long long by_ticks = *m_last_tick + kTicks - uptime_seconds + 1;
    const long long by_time = kSeconds - (local_seconds(now) - m_last_second);
    // The answer is at least the next tick and at most 45.
    return static_cast<int>(std::clamp<long long>(std::min(by_ticks, by_time), 1, kTicks));
}

}  // namespace vudizoda
