/*
 * Checks date_text, time_text and date_time_text: month-day-year with a four-digit year, a 24-hour
 * clock, every other field zero-padded to two digits, and the combined form joined by one space.
 */
#include "log/log_text.h"

#include <gtest/gtest.h>

namespace vudizoda {
namespace {

TEST(LogText, MonthDayYearAnd24HourClockWithLeadingZeros) {
    struct Case {
        LocalTime t;
        const char* date;
        const char* time;
    };
    const Case cases[] = {
        {{2018, 1, 1, 8, 30, 45}, "01-01-2018", "08:30:45"},
        {{2023, 12, 31, 23, 59, 59}, "12-31-2023", "23:59:59"},
        {{2024, 2, 9, 0, 0, 0}, "02-09-2024", "00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(date_text(c.t), c.date);
        EXPECT_EQ(time_text(c.t), c.time);
        EXPECT_EQ(date_time_text(c.t), std::string(c.date) + " " + c.time);
    }
}

}  // namespace
}  // namespace vudizoda
