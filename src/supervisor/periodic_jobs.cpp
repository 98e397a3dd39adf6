/*
 * Plans and runs the tick's jobs from one table: ticks_until_next sets the idle wait, and tick
 * runs each due job before or after the counter step.
 */
#include "supervisor/periodic_jobs.h"

#include <algorithm>

namespace vudizoda {

int PeriodicJobs::every(std::int32_t period, std::int32_t uptime_seconds) {
    const std::int32_t into = uptime_seconds % period;
    // period must be positive. An exact multiple gives the full period, not 0: with a period of
    // 60, uptime 120 gives 60 and uptime 125 gives 55.
    return static_cast<int>(period - (into < 0 ? into + period : into));
}

int PeriodicJobs::ticks_until_next(const TickCounts& counts, int longest) const {
    int next = longest;
    for (const PeriodicJob& job : m_jobs) {
        const int k = job.ticks_until_due(counts);
        if (k >= 1) next = std::min(next, k);
    }
    return std::max(next, 1);
}

bool PeriodicJobs::due(const PeriodicJob& job, const TickCounts& before) const {
    return job.due_now ? job.due_now(before) : job.ticks_until_due(before) == 1;
}

void PeriodicJobs::tick(TickCounts before, const std::function<void()>& count) const {
    for (const PeriodicJob& job : m_jobs)
        if (job.when == PeriodicJob::When::before_count && due(job, before)) job.run();
    count();
    // Still judged on the counts from before the tick, so what count changed does not shift these
    // jobs.
    for (const PeriodicJob& job : m_jobs)
        if (job.when == PeriodicJob::When::after_count && due(job, before)) job.run();
}

}  // namespace vudizoda
