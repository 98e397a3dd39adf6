#pragma once

// The tests' one door into the supervisor's counters.

#include <cstdint>

#include "supervisor/supervisor.h"

namespace vudizoda {

struct SupervisorProbe {
    static std::int32_t& uptime_seconds(Supervisor& s) { return s.m_uptime_seconds; }
    static std::int32_t& seconds_since_feed(Supervisor& s) { return s.m_seconds_since_feed; }
};

}  // namespace vudizoda
