#pragma once

// The tests' one door into the supervisor's counters.

#include <cstdint>

#include "supervisor/supervisor.h"

namespace vudizoda {

struct SupervisorProbe {
    static std::int32_t& uptime_seconds(Supervisor& s) { return s.m_tick.uptime_counter(); }
    static void planned_restart(Supervisor& s) { s.planned_restart(); }
    static std::int32_t& seconds_since_feed(Supervisor& s) { return s.m_tick.since_feed_counter(); }
};

}  // namespace vudizoda
