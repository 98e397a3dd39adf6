#pragma once

// Fakes for the program's seams: time that only moves when a test sleeps, a serial port
// that records what it was asked to do, message boxes that are only written down.

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/clock.h"
#include "base/messages.h"

namespace vudizoda::testing {

// Starts at 01-01-2018 08:30:45 (a Monday).
class FakeClock final : public Clock {
public:
    LocalTime t{2018, 1, 1, 8, 30, 45, 2};
    LocalTime now() const override { return t; }
    long long steady_ms() const override { return m_steady_ms; }
    void advance_ms(long long ms) {
        m_steady_ms += ms;
        m_ms += ms;
        while (m_ms >= 1000) {
            m_ms -= 1000;
            step_second();
        }
    }
    void advance_second() {
        m_steady_ms += 1000;
        step_second();
    }

private:
    void step_second() {
        if (++t.second < 60) return;
        t.second = 0;
        if (++t.minute < 60) return;
        t.minute = 0;
        if (++t.hour < 24) return;
        t.hour = 0;
        t.weekday = t.weekday % 7 + 1;
        ++t.day;  // tests never cross a month end
    }

    long long m_ms = 0;
    long long m_steady_ms = 0;
};

class FakeSleeper final : public Sleeper {
public:
    explicit FakeSleeper(FakeClock* clock = nullptr) : m_clock(clock) {}
    void sleep_ms(int ms) override {
        if (on_sleep) on_sleep(ms);
        waits.push_back(ms);
        if (m_clock) m_clock->advance_ms(ms);
    }
    std::vector<int> waits;
    std::function<void(int)> on_sleep;  // sees the world as it is when the wait starts

private:
    FakeClock* m_clock;
};

class RecordingMessages final : public Messages {
public:
    void show(const std::string& text, const std::string& title = {}) override {
        shown.push_back(text);
        titles.push_back(title);
    }
    std::vector<std::string> shown;
    std::vector<std::string> titles;
};

struct ProgramEnded {
    int status;
};

class FakeEnder final : public ProgramEnder {
public:
    [[noreturn]] void end_program(int status) override { throw ProgramEnded{status}; }
};

}  // namespace vudizoda::testing
