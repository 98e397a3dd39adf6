// The tick's job table: what runs on a tick, in which order, and how far ahead the idle wait
// may sleep; a job added to the table is woken for without another word.
#include "supervisor/periodic_jobs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vudizoda {
namespace {

using When = PeriodicJob::When;

struct World {
    TickCounts counts{0, 0, 60};
    std::vector<std::string> ran;
    bool clock_says_due = false;

    PeriodicJobs table(bool with_reminder = false) {
        std::vector<PeriodicJob> jobs{
            {"clock job", When::before_count, [](const TickCounts&) { return 0; },
             [this](const TickCounts&) { return clock_says_due; },
             [this] { ran.push_back("clock job@" + std::to_string(counts.uptime_seconds)); }},
            {"every 180",
             When::after_count,
             [](const TickCounts& c) { return PeriodicJobs::every(180, c.uptime_seconds); },
             {},
             [this] { ran.push_back("every 180@" + std::to_string(counts.uptime_seconds)); }},
            {"feed",
             When::after_count,
             [](const TickCounts& c) { return c.feed_interval - c.seconds_since_feed; },
             {},
             [this] {
                 ran.push_back("feed@" + std::to_string(counts.uptime_seconds));
                 counts.seconds_since_feed = 0;
             }},
        };
        if (with_reminder)
            jobs.push_back(
                {"every 7",
                 When::after_count,
                 [](const TickCounts& c) { return PeriodicJobs::every(7, c.uptime_seconds); },
                 {},
                 [this] { ran.push_back("every 7"); }});
        return PeriodicJobs(std::move(jobs));
    }

    void tick(const PeriodicJobs& jobs) {
        jobs.tick(counts, [this] {
            ran.push_back("count");
            ++counts.uptime_seconds;
            ++counts.seconds_since_feed;
        });
    }
};

TEST(PeriodicJobs, EveryCountsToTheNextMultiple) {
    struct Case {
        std::int32_t period, uptime;
        int ticks;
    };
    for (const Case& c : {Case{180, 0, 180}, Case{180, 1, 179}, Case{180, 179, 1},
                          Case{180, 180, 180}, Case{3600, 3599, 1}, Case{7, -3, 3}})
        EXPECT_EQ(PeriodicJobs::every(c.period, c.uptime), c.ticks) << c.period << " " << c.uptime;
}

TEST(PeriodicJobs, ATickRunsTheJobsBeforeTheCountThenTheOnesAfterInTableOrder) {
    World w;
    w.counts = {179, 59, 60};  // the next tick is both the 180th and the feed
    w.clock_says_due = true;
    w.tick(w.table());
    EXPECT_EQ(w.ran,
              (std::vector<std::string>{"clock job@179", "count", "every 180@180", "feed@180"}));
    EXPECT_EQ(w.counts.seconds_since_feed, 0);
}

TEST(PeriodicJobs, TheWaitEndsOnTheFirstTickAJobRunsOnAndNeverOutlastsTheLongest) {
    World w;
    const PeriodicJobs jobs = w.table();
    w.counts = {0, 0, 60};
    EXPECT_EQ(jobs.ticks_until_next(w.counts, 180), 60);  // the feed
    w.counts = {150, 0, 60};
    EXPECT_EQ(jobs.ticks_until_next(w.counts, 180), 30);  // the 180th tick comes first
    w.counts = {1, 0, 300};
    EXPECT_EQ(jobs.ticks_until_next(w.counts, 100), 100);
    w.counts = {1, 400, 300};  // a feed already past is not planned for
    EXPECT_EQ(jobs.ticks_until_next(w.counts, 180), 179);
}

TEST(PeriodicJobs, WaitingThenTickingGivesWhatTickingEverySecondGives) {
    // Every second for ten minutes, against the same span in planned waits with the quiet
    // ticks only counted, as the idle window does; a row added later is woken for too.
    for (const bool with_reminder : {false, true}) {
        World each;
        const PeriodicJobs each_jobs = each.table(with_reminder);
        for (int i = 0; i < 600; ++i) each.tick(each_jobs);

        World waiting;
        const PeriodicJobs waiting_jobs = waiting.table(with_reminder);
        while (waiting.counts.uptime_seconds < 600) {
            const int wait = std::min(waiting_jobs.ticks_until_next(waiting.counts, 180),
                                      600 - waiting.counts.uptime_seconds);
            for (int quiet = 1; quiet < wait; ++quiet) {
                waiting.ran.push_back("count");
                ++waiting.counts.uptime_seconds;
                ++waiting.counts.seconds_since_feed;
            }
            waiting.tick(waiting_jobs);
        }
        EXPECT_EQ(waiting.ran, each.ran) << (with_reminder ? "with" : "without") << " every 7";
    }
}

}  // namespace
}  // namespace vudizoda
