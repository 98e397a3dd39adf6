// The editor's table work: the slot search, the entry texts, the current cell.
#include "schedule_core/schedule_editor.h"

#include <gtest/gtest.h>

#include "schedule_core/schedule_cadence.h"

namespace vudizoda {
namespace {

LocalTime at(int weekday, int h, int m) { return {2018, 1, 1, h, m, 30, weekday}; }

TEST(ScheduleEditor, AddSearchesDownFromTheCurrentCellAndStopsAtSlot16) {
    ScheduleEditor e;
    e.select(15, 3);
    EXPECT_TRUE(e.add(7, 5, "开机(开机或关机)"));
    EXPECT_EQ(e.table().at(15, 3), "07:05-开机");
    EXPECT_TRUE(e.add(23, 0, "重启!"));  // 15 is taken: the next one down
    EXPECT_EQ(e.table().at(16, 3), "23:00-重启");
    EXPECT_EQ(e.current_slot(), 16);
    const ScheduleTable before = e.table();
    EXPECT_FALSE(e.add(1, 0, "强关(8秒强制关机)"));  // 16 taken, nothing below
    EXPECT_EQ(e.table(), before);
    e.select(1, 3);  // cells above are searched only from a row above
    EXPECT_TRUE(e.add(1, 0, "强关(8秒强制关机)"));
    EXPECT_EQ(e.table().at(1, 3), "01:00-强关");
    EXPECT_TRUE(e.add(2, 0, "x"));  // fewer than two characters: what there is
    EXPECT_EQ(e.table().at(2, 3), "02:00-x");
}

TEST(ScheduleEditor, SelectRemoveAndClear) {
    ScheduleEditor e;
    e.select(0, 3);   // header row
    e.select(4, 0);   // header column
    e.select(17, 8);  // outside
    EXPECT_EQ(e.current_slot(), 1);
    EXPECT_EQ(e.current_day(), 1);
    e.select(4, 2);
    e.remove_current();  // an empty cell: nothing changes
    EXPECT_TRUE(e.table().empty());
    e.add(8, 0, "开机");
    e.remove_current();
    EXPECT_TRUE(e.table().empty());
    e.add(8, 0, "开机");
    e.clear();
    EXPECT_TRUE(e.table().empty());
    EXPECT_EQ(e.current_slot(), 1);
    EXPECT_EQ(e.current_day(), 1);
}

TEST(ScheduleEditor, OneClickTextsAndColumns) {
    const struct {
        OneClick kind;
        LocalTime now;
        int day;
        const char* text;
    } cases[] = {
        {OneClick::power_on, at(2, 9, 7), 2, "9:9-开机"},
        {OneClick::power_on, at(2, 9, 58), 2, "10:01-开机"},
        {OneClick::power_off, at(3, 9, 7), 3, "9:8-强关"},
        {OneClick::power_off, at(3, 14, 59), 3, "15:00-强关"},
        {OneClick::restart, at(4, 0, 0), 4, "0:1-重启"},
        {OneClick::restart, at(4, 14, 59), 4, "15:00-重启"},
        // Past midnight: tomorrow's column, Saturday followed by Sunday.
        {OneClick::power_on, at(2, 23, 58), 3, "0:01-开机"},
        {OneClick::power_on, at(7, 23, 59), 1, "0:01-开机"},
        {OneClick::power_off, at(2, 23, 59), 3, "0:00-强关"},
        {OneClick::restart, at(7, 23, 59), 1, "0:01-重启"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ScheduleEditor e;
        e.select(5, 6);
        EXPECT_TRUE(e.add_one_click(c.kind, c.now));
        EXPECT_EQ(e.table().at(5, c.day), c.text);
        EXPECT_EQ(e.current_day(), c.day);  // later adds go to that column
    }
}

TEST(ScheduleEditor, OneClickMovesToTodayEvenWhenNothingIsFree) {
    ScheduleEditor e;
    e.select(16, 2);
    e.add(8, 0, "开机");
    e.select(16, 5);
    EXPECT_FALSE(e.add_one_click(OneClick::restart, at(2, 8, 0)));
    EXPECT_EQ(e.current_day(), 2);
    EXPECT_EQ(e.table().at(16, 2), "08:00-开机");
}

TEST(ScheduleCadence, EveryFortyFifthTickOrSoonerWhenTicksRunLong) {
    ScheduleCadence c;
    LocalTime t{2018, 1, 31, 23, 59, 30, 4};
    auto later = [&t](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            if (++t.second < 60) continue;
            t.second = 0;
            if (++t.minute < 60) continue;
            t.minute = 0;
            if (++t.hour < 24) continue;
            t = {2018, 2, 1, 0, 0, 0, 5};  // across a month end
        }
    };
    EXPECT_TRUE(c.due(0, t));
    // One-second ticks: exactly the 45th.
    int tick = 0;
    for (; tick < 44; ++tick) {
        later(1);
        EXPECT_FALSE(c.due(tick + 1, t)) << tick + 1;
    }
    later(1);
    EXPECT_TRUE(c.due(45, t));
    // Ticks of three seconds: 45 s of clock time come after 15 ticks.
    for (int n = 46; n < 60; ++n) {
        later(3);
        EXPECT_FALSE(c.due(n, t)) << n;
    }
    later(3);
    EXPECT_TRUE(c.due(60, t));
    // A clock set back runs it at once.
    t.hour -= 1;
    EXPECT_TRUE(c.due(61, t));
}

TEST(ScheduleCadence, TicksUntilDueForATickThatSleepsThroughQuietOnes) {
    ScheduleCadence c;
    LocalTime t{2018, 1, 1, 8, 0, 0, 2};
    EXPECT_EQ(c.ticks_until_due(0, t), 1);  // never run: the next tick
    ASSERT_TRUE(c.due(0, t));
    EXPECT_EQ(c.ticks_until_due(1, t), 45);  // ticks of one second: the 45th
    t.second = 30;                           // ten ticks that took thirty seconds
    EXPECT_EQ(c.ticks_until_due(10, t), 15);
    t.minute = 1;  // past due by the clock: the next tick
    EXPECT_EQ(c.ticks_until_due(11, t), 1);
    EXPECT_TRUE(c.due(11, t));
    t.hour = 7;  // clock set back: no wait is planned past 45 ticks, and the next one runs
    EXPECT_EQ(c.ticks_until_due(12, t), 45);
    EXPECT_TRUE(c.due(12, t));
}

TEST(ScheduleCadence, LongTicksStillHitEveryRestartWindowAndPowerOffMinute) {
    // Five-second feeds make every fifth tick three seconds long; the gap between runs must
    // stay below the 51 s restart window.
    ScheduleCadence c;
    long long clock = 0, last = 0, widest = 0;
    for (int tick = 0; tick < 2000; ++tick) {
        const LocalTime t{2018, 1, 1 + int(clock / 86400), int(clock / 3600 % 24),
                          int(clock / 60 % 60), int(clock % 60), 2};
        if (c.due(tick, t)) {
            widest = std::max(widest, clock - last);
            last = clock;
        }
        clock += tick % 5 == 4 ? 3 : 1;
    }
    EXPECT_LE(widest, 50);
}

}  // namespace
}  // namespace vudizoda
