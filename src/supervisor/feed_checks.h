#pragma once

#include <functional>
#include <vector>

namespace vudizoda {

// How one check of the feed cycle came out. Not judged: the probe could not ask (the system
// would not let an echo out), which neither passes nor resets.
enum class CheckOutcome { passed, failed, not_judged };

// One health check of the longer feed intervals: its switch, its probe, and the texts the
// message box and the reset sequence show for it.
struct FeedCheck {
    const char* name;  // server, graphics, process
    std::function<bool()> enabled;
    std::function<CheckOutcome()> probe;  // writes its own status lines
    const char* passed_line;              // appended with CR LF when it passed
    const char* failed_line;              // the reset sequence's first line
    const char* countdown;                // the reset countdown's text before the number
    bool second_save;                     // the reset log is written again after the countdown
};

// What becomes of an outcome; the one who shows the window and resets the PC does it.
struct FeedCheckActions {
    std::function<void(const FeedCheck&)> passed;
    std::function<void(const FeedCheck&)> failed;
    std::function<void(const FeedCheck&)> not_judged;
};

// Every switched-on check in the table's order. A failed one has the PC reset, and the checks
// after it still run, as the feed after them does: the board cuts in on its own time.
void run_feed_checks(const std::vector<FeedCheck>& checks, const FeedCheckActions& actions);

}  // namespace vudizoda
