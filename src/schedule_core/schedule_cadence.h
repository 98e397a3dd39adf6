#pragma once

#include <cstdint>
#include <optional>

#include "base/clock.h"

namespace vudizoda {

// When the tick runs the schedule: on the first tick it asks, then every 45 ticks, or sooner
// once 45 s of clock time have gone by since the last run. Ticks last longer than a second
// whenever they feed or check; counted ticks alone would then drift past the restart window
// (51 s) and even a whole power-off minute. A clock set back also runs it at once.
class ScheduleCadence {
public:
    static constexpr std::int32_t kTicks = 45;
    static constexpr long long kSeconds = 45;

    // Asked once per tick while the schedule is on; true means run now (and counts as run).
    bool due(std::int32_t uptime_seconds, const LocalTime& now);

    // For a caller that sleeps through quiet ticks: how many ticks of one second from now
    // (1 = the next) until one is due, the next tick's count being uptime_seconds.
    int ticks_until_due(std::int32_t uptime_seconds, const LocalTime& now) const;

private:
    std::optional<std::int32_t> m_last_tick;
    long long m_last_second = 0;
};

// Seconds since 1970-01-01 of a local date and time, for differences only.
long long local_seconds(const LocalTime& t);

}  // namespace vudizoda
