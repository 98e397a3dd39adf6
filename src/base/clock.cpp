/*
 * Backs Clock and Sleeper with the system's local time, a steady millisecond count and real
 * sleeps, and converts a LocalTime back to epoch seconds.
 */
#include "base/clock.h"

#include <chrono>
#include <thread>

namespace vudizoda {

LocalTime SystemClock::now() const {
    const std::tm tm = local_tm(std::time(nullptr));
    LocalTime lt;
    lt.year = tm.tm_year + 1900;
    lt.month = tm.tm_mon + 1;
    lt.day = tm.tm_mday;
    lt.hour = tm.tm_hour;
    lt.minute = tm.tm_min;
    lt.second = tm.tm_sec;
    // std::tm counts months and weekdays from 0 and years from 1900, so tm_wday 0 (Sunday) becomes
    // weekday 1.
    lt.weekday = tm.tm_wday + 1;
    return lt;
}

long long SystemClock::steady_ms() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void SystemSleeper::sleep_ms(int ms) {
    // A zero or negative wait returns at once.
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

long long epoch_seconds(const LocalTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    tm.tm_isdst = -1;  // the zone's own rule for that date
    return static_cast<long long>(std::mktime(&tm));
}

}  // namespace vudizoda
