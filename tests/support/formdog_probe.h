#pragma once

// The tests' one door into the main window's state; its controls are found by object name.

#include <QWidget>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/formdog.h"

namespace vudizoda {

struct FormdogProbe {
    static std::int16_t& feed_interval(Formdog& f) { return f.feed_interval; }
    static std::int32_t& seconds_since_feed(Formdog& f) { return f.seconds_since_feed; }
    static std::int32_t& uptime_seconds(Formdog& f) { return f.uptime_seconds; }
    static std::uint8_t language_code(const Formdog& f) { return f.language_code; }
    static std::uint8_t graphics_baseline(const Formdog& f) { return f.graphics_baseline; }
    // One tick, by itself.
    static void tick(Formdog& f) { f.Timer1_Timer(); }
    // Timer1 running out, and when it will: the ticks it waited for, then the tick.
    static void timer_runs_out(Formdog& f) { f.tick_wait_over(); }
    static long long timer_due_ms(const Formdog& f) { return f.m_wait_due_ms; }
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
