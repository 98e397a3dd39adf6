/*
 * Runs each enabled check's probe in list order and hands the outcome to the matching action. A
 * check that is not enabled is skipped without probing, and nothing stops the loop early.
 */
#include "supervisor/feed_checks.h"

namespace vudizoda {

void run_feed_checks(const std::vector<FeedCheck>& checks, const FeedCheckActions& actions) {
    for (const FeedCheck& check : checks) {
        if (!check.enabled()) continue;
        switch (check.probe()) {
            case CheckOutcome::passed:
                actions.passed(check);
                break;
            case CheckOutcome::failed:
                actions.failed(check);
                break;
            case CheckOutcome::not_judged:
                actions.not_judged(check);
                break;
        }
    }
}

}  // namespace vudizoda
