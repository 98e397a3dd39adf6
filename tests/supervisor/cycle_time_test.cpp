// A command limit must leave the board its reset time: the interval, the feed byte's own time,
// the servers' limits and every command a cycle may run, with a second to spare, against the
// shortest reset time offered with that interval.
#include "supervisor/cycle_time.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace vudizoda {
namespace {

// Each row pairs the limit fitting_command_timeout returns with the refusal
// command_timeout_refusal gives. When a row's limit already fits, it expects that same limit back
// and no refusal, e.g. 10 s at 60 s with one check command.
TEST(CommandTimeout, FitsWhatTheBoardsResetTimeLeavesAndSaysWhatDoesNot) {
    // Builds Settings at one interval with the server, graphics and process checks all on or all
    // off, so a row can change how many checks may run commands in a cycle.
    const auto settings = [](std::int16_t interval, bool all_checks) {
        Settings s;
        s.feed_interval = interval;
        s.server_check = s.graphics_check = s.process_check = all_checks ? 1 : 0;
        return s;
    };
    // Sets a check and a repair command only when asked, and appends named_servers names "host0",
    // "host1" and so on; an unset command counts as none, as the "no command" row shows.
    const auto guard = [](int timeout, bool check, bool repair, int named_servers = 0) {
        GuardSettings g;
        g.check_timeout = timeout;
        if (check) g.check_command = "db-alive";
        if (repair) g.repair_command = "systemctl restart db";
        for (int i = 0; i < named_servers; ++i) g.servers.push_back("host" + std::to_string(i));
        return g;
    };
    const struct {
        const char* name;
        Settings settings;
        GuardSettings guard;
        // The limit in seconds the cycle would use; it equals the guard's own timeout in every row
        // that expects no refusal.
        int fitting;
        const char* said;  // in the refusal; nullptr: none
    } cases[] = {
        {"the default limit at 60 s", settings(60, false), guard(10, true, false), 10, nullptr},
        {"a minute's limit at 60 s: 120 - 60 - 2 for the byte - 1 to spare - 5 for the rest",
         settings(60, false), guard(60, true, false), 52, "at most 52 s fits"},
        {"every check on with a repair each: five commands", settings(60, true),
         guard(10, true, true), 10, nullptr},
        {"one second more than five commands have", settings(60, true), guard(11, true, true), 10,
         "the board resets after 120 s; at most 10 s fits"},
        {"180 s leaves ten minutes", settings(180, true), guard(60, true, true), 60, nullptr},
        {"the 5 s interval runs no checks", settings(5, true), guard(60, true, true), 60, nullptr},
        {"no command, no limit to keep", settings(60, true), guard(60, false, false), 60, nullptr},
        {"a repair alone, before each of three checks' resets", settings(60, true),
         guard(60, false, true), 17, "at most 17 s fits"},
        {"fifty names to look up leave no room", settings(60, true), guard(10, true, false, 50), 1,
         "leave no room"},
    };
    // SCOPED_TRACE puts the row's name on every failure inside the loop, since all rows share one
    // test.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fitting_command_timeout(c.settings, c.guard), c.fitting);
        const std::optional<std::string> why = command_timeout_refusal(c.settings, c.guard);
        // ASSERT_EQ ends the whole test at the first row whose refusal is present when none is
        // expected, or missing when one is, and prints any refusal text that was given.
        ASSERT_EQ(why.has_value(), c.said != nullptr) << why.value_or("");
        if (why) {
            // Only a telling part of the refusal is pinned, found as a substring, so its wording
            // around the numbers may change.
            EXPECT_NE(why->find(c.said), std::string::npos) << *why;
        }
    }
}

}  // namespace
}  // namespace vudizoda
