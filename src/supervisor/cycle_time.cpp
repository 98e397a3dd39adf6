#include "supervisor/cycle_time.h"

#include "link/feed_timing.h"
#include "supervisor/check_table.h"
#include "supervisor/server_check.h"

namespace vudizoda {
namespace {

// The memory and disk self-tests, the graphics and process queries, the metrics file: seconds
// together on a slow disk or a busy system query, never the better part of a minute.
constexpr long long kOtherChecksMs = 5000;

// How many commands a cycle may run: the check, and the repair before each reset it may ask.
int commands_in_a_cycle(const Settings& s, const GuardSettings& guard) {
    const bool check = !guard.check_command.empty();
    int count = check ? 1 : 0;
    if (guard.repair_command.empty()) return count;
    for (const CheckRow& row : check_table())
        if (row.setting != nullptr || row.from_settings_file)  // the disk ends without a repair
            if (check_enabled(row, s, check)) ++count;
    return count;
}

}  // namespace

int shortest_reset_seconds(int feed_interval) {
    switch (known_feed_interval(static_cast<std::int16_t>(feed_interval))) {
        case 180:
            return 600;
        case 300:
            return 900;
        case 5:
            return 0;
        default:
            return 120;
    }
}

long long longest_cycle_ms(const Settings& s, const GuardSettings& guard, int command_timeout) {
    long long ms = kOtherChecksMs;
    if (check_enabled(check_row(CheckId::server), s)) ms += longest_server_check_ms(guard.servers);
    return ms + static_cast<long long>(commands_in_a_cycle(s, guard)) * command_timeout * 1000;
}

namespace {

// The milliseconds left for the commands once the feed came well inside the board's reset
// time with everything else the cycle runs; below 0 when even that does not fit.
long long room_for_commands_ms(const Settings& s, const GuardSettings& guard) {
    const int interval = known_feed_interval(s.feed_interval);
    return spare_ms(interval, shortest_reset_seconds(interval), longest_cycle_ms(s, guard, 0));
}

}  // namespace

int fitting_command_timeout(const Settings& s, const GuardSettings& guard) {
    const int commands = commands_in_a_cycle(s, guard);
    if (commands == 0 || !full_feed_cycle(s)) return guard.check_timeout;
    const long long fits = room_for_commands_ms(s, guard) / (commands * 1000LL);
    if (fits < 1) return 1;
    return fits < guard.check_timeout ? static_cast<int>(fits) : guard.check_timeout;
}

std::optional<std::string> command_timeout_refusal(const Settings& s, const GuardSettings& guard) {
    const int fits = fitting_command_timeout(s, guard);
    if (fits >= guard.check_timeout) return std::nullopt;
    const int interval = known_feed_interval(s.feed_interval);
    const long long gap_s =
        (feed_gap_ms(interval, longest_cycle_ms(s, guard, guard.check_timeout)) + 999) / 1000;
    const bool no_room = room_for_commands_ms(s, guard) < commands_in_a_cycle(s, guard) * 1000LL;
    return "check_timeout " + std::to_string(guard.check_timeout) + " s: with the " +
           std::to_string(interval) + " s feed interval the next feed could come " +
           std::to_string(gap_s) + " s after the last, and the board resets after " +
           std::to_string(shortest_reset_seconds(interval)) + " s; " +
           (no_room ? std::string("the servers leave no room for a command: fewer servers or a "
                                  "longer interval")
                    : "at most " + std::to_string(fits) + " s fits, with a second to spare");
}

}  // namespace vudizoda
