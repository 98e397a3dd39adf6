#pragma once

// The board resets the PC when no feed reaches it within its own reset time. A full cycle runs
// its checks before the feed byte, so the time they may take counts against that reset time,
// on top of the interval: the administrator's commands most of all. A limit that would not
// leave the board its time is refused where it is set; where a later change (a shorter
// interval, more checks) makes a set limit too long, the cycle uses the longest that fits.

#include <optional>
#include <string>

#include "supervisor/guard_settings.h"
#include "supervisor/settings_file.h"

namespace vudizoda {

// The shortest reset time the setup dialog offers this feed interval with (2 minutes for
// 60 s, 10 for 180 s, 15 for 300 s), in seconds: the supervisor cannot ask the board for
// its own. 0 for the 5 s interval, which runs no checks.
int shortest_reset_seconds(int feed_interval);

// The longest a full cycle may take before its feed byte on these settings, with this limit
// for each command, in milliseconds: the commands (the check, and a repair for each check that
// may fail), every server's limits, and a margin for the self-tests and the other checks.
long long longest_cycle_ms(const Settings& s, const GuardSettings& guard, int command_timeout);

// The longest command limit up to guard.check_timeout with which the feed still comes well
// inside the board's reset time (feeds_well_inside); at least 1 second. guard.check_timeout
// itself when no command runs.
int fitting_command_timeout(const Settings& s, const GuardSettings& guard);

// Why guard.check_timeout does not fit these settings; nothing when it does.
std::optional<std::string> command_timeout_refusal(const Settings& s, const GuardSettings& guard);

}  // namespace vudizoda
