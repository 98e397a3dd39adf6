#include "supervisor/tick_clock.h"

#include <algorithm>

namespace vudizoda {

void TickClock::tick() {
    m_timer.stop();
    m_jobs.tick(counts(), [this] {
        const bool shown = m_face.watched();
        if (shown) m_face.show_clock();
        ++m_uptime_seconds;
        ++m_seconds_since_feed;
        if (shown) m_face.show_countdown();
    });
    start_wait();
}

// While nobody watches, the timer waits for the next tick that does more than count, and the
// ticks in between are counted when it wakes: every count, byte and log file is what the
// one-second tick gives; only the captions nobody sees are left alone.
int TickClock::ticks_until_due() const {
    constexpr int kLongest = 180;  // a wait never outlasts the shortest log period
    return m_jobs.ticks_until_next(counts(), kLongest);
}

void TickClock::start_wait() {
    m_wait_ticks = m_face.watched() ? 1 : ticks_until_due();
    m_wait_start_ms = m_clock.steady_ms();
    m_wait_due_ms = m_wait_start_ms + m_wait_ticks * 1000LL;
    m_timer.start(m_wait_ticks * 1000);
}

void TickClock::wait_over() {
    count_quiet_ticks(m_wait_ticks - 1);
    m_wait_ticks = 1;
    tick();
}

// The whole seconds waited so far count as the quiet ticks they stand for, and the next tick
// comes at the next whole second of the wait, as it would have when ticking. A wait already
// over (the thread was busy, the machine suspended) is never planned again from a negative
// time: its timer event is only late, so its tick runs now, and the wait that tick plans is
// cut like any other.
void TickClock::cut_wait() {
    if (!m_timer.active() || m_wait_ticks <= 1) return;
    if (m_clock.steady_ms() >= m_wait_due_ms) {
        m_timer.stop();
        wait_over();
        if (!m_timer.active() || m_wait_ticks <= 1) return;
    }
    const long long now = m_clock.steady_ms();
    const long long waited = std::max(0LL, now - m_wait_start_ms);
    const long long done = waited / 1000;  // below m_wait_ticks: the wait is not over
    count_quiet_ticks(static_cast<int>(done));
    m_wait_ticks = 1;
    m_wait_start_ms = now;
    // At least 1 ms: waited is below done + 1 whole seconds.
    m_wait_due_ms = now + (done + 1) * 1000LL - waited;
    m_timer.start(static_cast<int>(m_wait_due_ms - now));
}

void TickClock::count_quiet_ticks(int ticks) {
    m_uptime_seconds += ticks;
    m_seconds_since_feed += ticks;
}

}  // namespace vudizoda
