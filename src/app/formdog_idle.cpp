// The tick while nobody can see the window (hidden in the tray, minimised, or no screen at
// all): instead of waking every second, Timer1 waits for the next tick that does more than
// count, and the ticks in between are counted when it wakes. Every count, byte and log file
// is what the one-second tick gives; only the two captions nobody sees are left alone, and
// they catch up the moment the window shows.
#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QTimer>
#include <algorithm>

#include "app/formdog.h"
#include "app/tick_captions.h"
#include "log/message_lines.h"
#include "schedule/main_schedule.h"

namespace vudizoda {
namespace {

// The clock line's prefix and the system's time format; worked out once.
TickCaptions& tick_captions() {
    static TickCaptions captions(QString::fromUtf8(lines::clock_prefix), QLocale::system());
    return captions;
}

}  // namespace

bool Formdog::someone_watching() const {
    return !m_seams.headless && isVisible() && !isMinimized();
}

// The next tick on which one of the tick's jobs runs; a tick before it only counts.
int Formdog::ticks_until_due() const {
    constexpr int kLongest = 180;  // a wait never outlasts the shortest log period
    return m_jobs.ticks_until_next(tick_counts(), kLongest);
}

void Formdog::start_tick_wait() {
    m_wait_ticks = someone_watching() ? 1 : ticks_until_due();
    m_wait_start_ms = m_seams.clock->steady_ms();
    m_wait_due_ms = m_wait_start_ms + m_wait_ticks * 1000LL;
    Timer1->start(m_wait_ticks * 1000);
}

void Formdog::tick_wait_over() {
    count_quiet_ticks(m_wait_ticks - 1);
    m_wait_ticks = 1;
    Timer1_Timer();
}

// Ends a long wait early (the window shows, or a setting the wait was planned on changes):
// the whole seconds waited so far count as the quiet ticks they stand for, and the next tick
// comes at the next whole second of the wait, as it would have when ticking. A wait already
// over (the thread was busy, the machine suspended) is never planned again from a negative
// time: its timer event is only late, so its tick runs now, and the wait that tick plans is
// cut like any other.
void Formdog::cut_tick_wait() {
    if (!Timer1->isActive() || m_wait_ticks <= 1) return;
    if (m_seams.clock->steady_ms() >= m_wait_due_ms) {
        Timer1->stop();
        tick_wait_over();
        if (!Timer1->isActive() || m_wait_ticks <= 1) return;
    }
    const long long now = m_seams.clock->steady_ms();
    const long long waited = std::max(0LL, now - m_wait_start_ms);
    const long long done = waited / 1000;  // below m_wait_ticks: the wait is not over
    count_quiet_ticks(static_cast<int>(done));
    m_wait_ticks = 1;
    m_wait_start_ms = now;
    // At least 1 ms: waited is below done + 1 whole seconds.
    m_wait_due_ms = now + (done + 1) * 1000LL - waited;
    Timer1->start(static_cast<int>(m_wait_due_ms - now));
}

void Formdog::count_quiet_ticks(int ticks) {
    uptime_seconds += ticks;
    seconds_since_feed += ticks;
}

void Formdog::show_tick_captions() {
    show_clock(m_seams.clock->now());
    show_countdown();
}

void Formdog::show_clock(const LocalTime& t) {
    const int second = t.seconds_since_midnight();
    if (second == m_shown_second) return;
    m_shown_second = second;
    Label11->setText(tick_captions().clock_text(t));
}

void Formdog::show_countdown() {
    const int value = feed_interval - seconds_since_feed;
    if (value == m_shown_countdown) return;
    m_shown_countdown = value;
    Label2->setText(tick_captions().countdown_text(value));
}

}  // namespace vudizoda
