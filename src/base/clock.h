#pragma once

// Local wall-clock time and blocking waits, behind interfaces so tests run without real time.

#include <ctime>

namespace vudizoda {

struct LocalTime {
    int year = 2000;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;   // 0..23
    int minute = 0;
    int second = 0;
    int weekday = 1;  // 1 = Sunday ... 7 = Saturday

    int seconds_since_midnight() const { return hour * 3600 + minute * 60 + second; }
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual LocalTime now() const = 0;
    // Milliseconds on a clock that only moves forward, to measure waits by.
    virtual long long steady_ms() const = 0;
};

// Waits block the calling thread on purpose: nothing else may run while a byte is on its way.
class Sleeper {
public:
    virtual ~Sleeper() = default;
    virtual void sleep_ms(int ms) = 0;
};

// Seconds since 1970 (UTC) of a local time, in the system's time zone.
long long epoch_seconds(const LocalTime& t);

// The thread-safe local time of the platform (one backend per platform).
std::tm local_tm(std::time_t t);

class SystemClock final : public Clock {
public:
    LocalTime now() const override;
    long long steady_ms() const override;
};

class SystemSleeper final : public Sleeper {
public:
    void sleep_ms(int ms) override;
};

}  // namespace vudizoda
