#pragma once

// What the settings file adds to dog.ini against false resets. Every default is the
// behaviour without it: one failed cycle resets, and there is no limit.

#include <string>
#include <vector>

namespace vudizoda {

struct GuardSettings {
    int failures_before_reset = 1;     // failed cycles of a check in a row before it resets
    int reset_budget_per_day = 0;      // resets by this program in any 24 hours; 0: no limit
    std::vector<std::string> servers;  // more servers beside Text3's: "host" or "host:port"
    std::string check_command;         // the administrator's own check; empty: none
    int check_timeout = 10;            // its limit, in seconds
    std::string repair_command;        // run once before a reset, with the failing status
    bool operator==(const GuardSettings&) const = default;
};

}  // namespace vudizoda
