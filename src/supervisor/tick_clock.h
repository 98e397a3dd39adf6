#pragma once

// The one-second tick: its counters, the jobs it runs, and the idle wait that sleeps through
// the ticks that only count while nobody watches. It knows nothing of feeding: the jobs do.

#include <cstdint>
#include <functional>
#include <vector>

#include "base/clock.h"
#include "supervisor/periodic_jobs.h"

namespace vudizoda {

// The tick's timer: one timeout after `ms`, then again every `ms` until stopped or restarted.
class TickTimer {
public:
    virtual ~TickTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

// Who sees the tick: whether anyone watches, and the clock and countdown shown on each tick.
class TickFace {
public:
    virtual ~TickFace() = default;
    virtual bool watched() const = 0;
    virtual void show_clock() = 0;
    virtual void show_countdown() = 0;
};

class TickClock {
public:
    TickClock(TickTimer& timer, const Clock& clock, TickFace& face)
        : m_timer(timer), m_clock(clock), m_face(face) {}

    void set_jobs(std::vector<PeriodicJob> jobs) { m_jobs = PeriodicJobs(std::move(jobs)); }
    void set_feed_interval(std::int16_t seconds) { m_feed_interval = seconds; }

    TickCounts counts() const { return {m_uptime_seconds, m_seconds_since_feed, m_feed_interval}; }
    std::int32_t uptime_seconds() const { return m_uptime_seconds; }
    std::int32_t seconds_since_feed() const { return m_seconds_since_feed; }
    std::int32_t& uptime_counter() { return m_uptime_seconds; }
    std::int32_t& since_feed_counter() { return m_seconds_since_feed; }
    void fed() { m_seconds_since_feed = 0; }
    void restart_counts() { m_uptime_seconds = 0; }

    // The first wait, after the start-up.
    void start() { start_wait(); }
    // The timer ran out: the ticks it stood for are counted, then one tick runs.
    void wait_over();
    // One tick, by itself.
    void tick();
    // Ends a long wait early: someone started watching, or a setting the wait was planned on
    // changed (the interval, the schedule switch).
    void cut_wait();
    long long wait_due_ms() const { return m_wait_due_ms; }

private:
    int ticks_until_due() const;
    void start_wait();
    void count_quiet_ticks(int ticks);

    TickTimer& m_timer;
    const Clock& m_clock;
    TickFace& m_face;
    PeriodicJobs m_jobs{{}};
    std::int32_t m_uptime_seconds = 0;
    std::int32_t m_seconds_since_feed = 0;
    std::int16_t m_feed_interval = 0;
    int m_wait_ticks = 1;           // ticks the running wait stands for
    long long m_wait_start_ms = 0;  // when it began, on the steady clock
    long long m_wait_due_ms = 0;    // when it runs out
};

}  // namespace vudizoda
