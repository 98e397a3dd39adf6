#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace vudizoda {

// The supervision tick's counters.
struct TickCounts {
    std::int32_t uptime_seconds = 0;      // ticks since the start
    std::int32_t seconds_since_feed = 0;  // ticks since the last feed
    std::int16_t feed_interval = 0;       // ticks from one feed to the next
};

// One job of the supervision tick.
struct PeriodicJob {
    enum class When { before_count, after_count };

    const char* name;
    When when;
    // Planning: the ticks from now (1 = the next tick) until the tick this job runs on, seen
    // from the counts before that next tick; 0 or less when it is not due at all.
    std::function<int(const TickCounts&)> ticks_until_due;
    // Deciding on the tick itself, for a job that also watches something besides the counts
    // (the clock); when empty, the job runs when ticks_until_due gives 1.
    std::function<bool(const TickCounts&)> due_now;
    std::function<void()> run;
};

// The one table of the tick's jobs, in the order they run. The tick and the idle wait (which
// sleeps through the ticks that only count) are both derived from it, so a job added here is
// also woken for.
class PeriodicJobs {
public:
    explicit PeriodicJobs(std::vector<PeriodicJob> jobs) : m_jobs(std::move(jobs)) {}

    // Ticks from now until the first one on which some job runs, at most `longest`.
    int ticks_until_next(const TickCounts& counts, int longest) const;

    // One tick, from the counts before it (a copy: `count` moves the counters on by one): the
    // jobs due before the count, then `count`, then the jobs due after it.
    void tick(TickCounts before, const std::function<void()>& count) const;

    // For a job every `period` ticks of uptime: the ticks until the next multiple.
    static int every(std::int32_t period, std::int32_t uptime_seconds);

private:
    bool due(const PeriodicJob& job, const TickCounts& before) const;

    std::vector<PeriodicJob> m_jobs;
};

}  // namespace vudizoda
