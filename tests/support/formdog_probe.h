#pragma once

// The tests' one door into the main window's state; its controls are found by object name.

#include <QWidget>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/formdog.h"
#include "supervisor_probe.h"

namespace vudizoda {

struct FormdogProbe {
    static Supervisor& supervisor(Formdog& f) { return f.m_supervisor; }
    static std::int16_t feed_interval(Formdog& f) { return f.m_supervisor.feed_interval(); }
    static std::int32_t& seconds_since_feed(Formdog& f) {
        return SupervisorProbe::seconds_since_feed(f.m_supervisor);
    }
    static std::int32_t& uptime_seconds(Formdog& f) {
        return SupervisorProbe::uptime_seconds(f.m_supervisor);
    }
    static std::uint8_t language_code(const Formdog& f) {
        return f.m_supervisor.settings().language_code;
    }
    static std::uint8_t graphics_baseline(const Formdog& f) {
        return f.m_supervisor.graphics_baseline();
    }
    // One tick, by itself.
    static void tick(Formdog& f) { f.m_supervisor.tick(); }
    // Timer1 running out, and when it will: the ticks it waited for, then the tick.
    static void timer_runs_out(Formdog& f) { f.Timer1_Timer(); }
    static long long timer_due_ms(const Formdog& f) { return f.m_supervisor.wait_due_ms(); }
};

namespace testing {

// A control of a window by its object name; a missing one fails loudly.
template <typename W = QWidget>
W* control(const QObject& window, const char* name) {
    W* w = window.findChild<W*>(QString::fromLatin1(name));
    if (!w) throw std::logic_error(std::string("no control named ") + name);
    return w;
}

}  // namespace testing
}  // namespace vudizoda
