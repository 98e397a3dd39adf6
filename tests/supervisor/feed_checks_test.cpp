// The feed cycle's checks as a table: switched-off ones are not asked, each outcome reaches
// its action, and a failure does not stop the checks after it.
#include "supervisor/feed_checks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vudizoda {
namespace {

TEST(FeedChecks, EachSwitchedOnCheckInOrderAndAFailureDoesNotStopTheRest) {
    std::vector<std::string> seen;
    auto row = [&](const char* name, bool on, CheckOutcome outcome) {
        return FeedCheck{name,
                         [on] { return on; },
                         [&seen, name, outcome] {
                             seen.push_back(std::string("probe ") + name);
                             return outcome;
                         },
                         "ok",
                         "failed",
                         "countdown",
                         false};
    };
    const std::vector<FeedCheck> checks{
        row("server", true, CheckOutcome::failed), row("graphics", false, CheckOutcome::passed),
        row("process", true, CheckOutcome::passed), row("spare", true, CheckOutcome::not_judged)};
    run_feed_checks(
        checks, {[&](const FeedCheck& c) { seen.push_back(std::string("passed ") + c.name); },
                 [&](const FeedCheck& c) { seen.push_back(std::string("reset ") + c.name); },
                 [&](const FeedCheck& c) { seen.push_back(std::string("not judged ") + c.name); }});
    EXPECT_EQ(seen,
              (std::vector<std::string>{"probe server", "reset server", "probe process",
                                        "passed process", "probe spare", "not judged spare"}));
}

}  // namespace
}  // namespace vudizoda
