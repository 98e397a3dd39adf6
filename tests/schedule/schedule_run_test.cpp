// One run of the schedule over a fake clock: which cells it paints, what the off-minutes box
// shows afterwards, and the exact bytes the board receives.
#include "schedule_core/schedule_run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fake_serial_port.h"
#include "fakes.h"

namespace vudizoda {
namespace {

using testing::FakeClock;
using testing::FakeSerialPort;
using testing::FakeSleeper;

// A table cell to fill before a run: slot is the row, day the column, and text the entry as typed.
struct Cell {
    int slot;
    int day;
    const char* text;
};

// A ScheduleHost that records instead of acting: it counts planned restarts and keeps only failed
// reports, as "topic: error". It also models the log box, where each hourly save stores the box
// text and empties it.
class RecordingHost final : public ScheduleHost {
public:
    void planned_restart() override { ++planned; }
    void report(const std::string& topic, const Status& status) override {
        if (!status) reports.push_back(topic + ": " + status.error());
    }
    void show_box(const std::string& text) override { boxes.push_back(text); }
    int planned = 0;
    std::vector<std::string> reports;
    std::vector<std::string> boxes;
    void append_text(const std::string& utf8) override { box += utf8; }
    void save_hourly_log() override {
        saved.push_back(box);
        box.clear();
    }
    std::string box;
    std::vector<std::string> saved;
};

// A run as the program makes it: plan, then carry out on fakes.
struct Outcome {
    std::vector<CellMark> marks;
    // The off-minutes box text the plan leaves, or nullopt where the plan gives no new value.
    std::optional<std::string> text5;
    std::vector<std::string> writes;  // hex, one entry per write
    std::string box;
    std::vector<int> waits;
};

// Renders bytes as lowercase two-digit hex pairs separated by spaces, so "\x01\x20" becomes "01
// 20" and expected writes can be written as text.
std::string hex(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        static const char* digits = "0123456789abcdef";
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Builds the table and sets the fake clock to the given weekday and time, with serial port 3
// present and selected. It then plans one run, with text5 as the box's prior content, and carries
// the plan's actions out on the fakes.
Outcome run(const std::vector<Cell>& cells, int weekday, int h, int m, int s,
            const std::string& text5 = {}) {
    ScheduleTable table;
    for (const Cell& c : cells) table.set(c.slot, c.day, c.text);
    FakeClock clock;
    clock.t = {2018, 1, 7, h, m, s, weekday};
    FakeSleeper sleeper(&clock);
    FakeSerialPort serial;
    serial.present = {3};
    serial.set_port(3);
    RecordingHost host;
    const SchedulePlan plan = plan_schedule_run(table, clock.now(), text5);
    carry_out(plan.actions, host, {serial, sleeper, clock});
    // The box and waits are taken from the host and sleeper after carry_out, so they include
    // everything the actions appended.
    Outcome out{plan.marks, plan.text5, {}, host.box, sleeper.waits};
    for (const auto& w : serial.writes) out.writes.push_back(hex(w.bytes));
    return out;
}

// Weekday numbers as the table's columns use them: Sunday is 1 and Saturday 7, so Saturday's
// tomorrow is column 1.
constexpr int kSun = 1, kMon = 2, kTue = 3, kFri = 6, kSat = 7;
// Short names for the marks, to keep the case table readable.
const Mark R = Mark::restart, F = Mark::power_off, N = Mark::power_on;
// The hex of a power-off command for 540 minutes, 0x01 then the ten digits 0000000540, as
// power_off_command builds it; k420 is the same for 420.
const std::string k540 = "01 30 30 30 30 30 30 30 35 34 30";
const std::string k420 = "01 30 30 30 30 30 30 30 34 32 30";

// One scenario: the cells, the moment of the run and the box text before it, then the expected
// marks, the box text after and the writes in hex.
struct Case {
    const char* name;
    std::vector<Cell> cells;
    int weekday, h, m, s;
    std::string text5_before;
    std::vector<CellMark> marks;
    std::optional<std::string> text5;
    std::vector<std::string> writes;
};

TEST(ScheduleRun, CasesOverAFakeClock) {
    // A restart is carried out from 10 s before its minute to 40 s after it, so 08:29:50 and
    // 08:30:40 send 20, 08:29:49 only paints and 08:30:41 does nothing. Off-minutes run from the
    // off to the next on, so 22:00 to tomorrow's 07:00 gives 120 + 420 = 540. The off is sent in
    // its own minute with the box text from before the run, not at 21:00:00 or, for a 24:00 off,
    // at 0:01:00.
    const std::vector<Case> cases = {
        {"sunday: today column 1, tomorrow column 2",
         {{1, 1, "09:00-强关"}, {1, 2, "07:00-开机"}, {1, 7, "10:00-开机"}}, kSun, 8, 0, 0, "",
         {{1, 1, F}, {1, 2, N}}, "1320", {}},
        {"saturday: today column 7, tomorrow column 1",
         {{1, 7, "09:00-强关"}, {1, 1, "07:00-开机"}, {1, 6, "10:00-开机"}}, kSat, 8, 0, 0, "",
         {{1, 7, F}, {1, 1, N}}, "1320", {}},
        {"restart 10 s ahead is carried out", {{1, kMon, "08:30-重启"}}, kMon, 8, 29, 50, "",
         {{1, kMon, R}}, std::nullopt, {"20"}},
        {"restart 40 s past is carried out", {{1, kMon, "08:30-重启"}}, kMon, 8, 30, 40, "", {},
         std::nullopt, {"20"}},
        {"restart 11 s ahead is only painted", {{1, kMon, "08:30-重启"}}, kMon, 8, 29, 49, "",
         {{1, kMon, R}}, std::nullopt, {}},
        {"restart 41 s past is left", {{1, kMon, "08:30-重启"}}, kMon, 8, 30, 41, "", {},
         std::nullopt, {}},
        {"an earlier slot's restart still ahead is the one painted",
         {{1, kMon, "09:00-重启"}, {2, kMon, "08:30-重启"}}, kMon, 8, 29, 49, "",
         {{1, kMon, R}}, std::nullopt, {}},
        {"plain numbers read as times", {{1, kMon, "8:30-重启"}}, kMon, 8, 30, 0, "", {},
         std::nullopt, {"20"}},
        {"tomorrow's restarts are neither painted nor carried out",
         {{1, kMon + 1, "00:00-重启"}, {2, kMon + 1, "08:30-重启"}}, kMon, 23, 59, 55, "", {},
         std::nullopt, {}},
        {"22:00 off, 07:00 on tomorrow: 540 before the minute",
         {{3, kMon, "22:00-强关"}, {1, kMon + 1, "07:00-开机"}}, kMon, 21, 0, 0, "",
         {{3, kMon, F}, {1, kMon + 1, N}}, "540", {}},
        {"22:00 off, 07:00 on tomorrow: sent within the minute",
         {{3, kMon, "22:00-强关"}, {1, kMon + 1, "07:00-开机"}}, kMon, 22, 0, 59, "540",
         {{3, kMon, F}, {1, kMon + 1, N}}, "540", {k540}},
        {"off and on the same day in later slots",
         {{1, kMon, "09:00-强关"}, {2, kMon, "18:00-开机"}}, kMon, 8, 0, 0, "",
         {{1, kMon, F}, {2, kMon, N}}, "540", {}},
        {"on in slot 1 ends the run before the off in slot 2",
         {{1, kMon, "07:00-开机"}, {2, kMon, "22:00-强关"}, {1, kMon + 1, "07:00-开机"}}, kMon,
         6, 0, 0, "", {{1, kMon, N}}, "420", {}},
        {"once the on is past, the off and tomorrow's on",
         {{1, kMon, "07:00-开机"}, {2, kMon, "22:00-强关"}, {1, kMon + 1, "07:00-开机"}}, kMon,
         7, 30, 0, "", {{2, kMon, F}, {1, kMon + 1, N}}, "540", {}},
        {"an on at the current minute does not count, an off does",
         {{1, kMon, "08:00-开机"}, {2, kMon, "08:00-强关"}, {3, kMon, "09:00-开机"}}, kMon, 8,
         0, 10, "60", {{2, kMon, F}, {3, kMon, N}}, "60", {"01 30 30 30 30 30 30 30 30 36 30"}},
        {"an off that is the last cell is painted, never sent", {{16, kMon, "22:00-强关"}}, kMon,
         22, 0, 30, "540", {{16, kMon, F}}, std::nullopt, {}},
        {"the off is sent at every later cell: tomorrow's restart, then the on",
         {{3, kMon, "22:00-强关"}, {1, kMon + 1, "06:00-重启"}, {2, kMon + 1, "07:00-开机"}},
         kMon, 22, 0, 30, "540", {{3, kMon, F}, {2, kMon + 1, N}}, "540", {k540, k540}},
        {"minute 00:00 without a chosen off sends nothing", {{1, kMon, "05:00-开机"}}, kMon, 0, 0,
         10, "540", {{1, kMon, N}}, "300", {}},
        {"minute 00:00 with an off chosen earlier in the run",
         {{1, kMon, "0:00-强关"}, {2, kMon, "05:00-开机"}}, kMon, 0, 0, 10, "300",
         {{1, kMon, F}, {2, kMon, N}}, "300", {"01 30 30 30 30 30 30 30 33 30 30"}},
        {"empty schedule: nothing painted, sent or shown", {}, kMon, 12, 0, 0, "77", {},
         std::nullopt, {}},
        {"cells that are not entries are skipped",
         {{1, kMon, "x"}, {2, kMon, "ab:cd-开机"}, {3, kMon, "25:00-开机"}, {4, kMon, "强关"}},
         kMon, 12, 0, 0, "", {}, std::nullopt, {}},
        {"an entry with another action word is kept but not acted on",
         {{1, kMon, "13:00-备注"}}, kMon, 12, 0, 0, "", {}, std::nullopt, {}},
        // Two entries of tomorrow: the plain difference, not a night's worth more.
        {"off and on both tomorrow", {{1, kMon + 1, "0:00-强关"}, {2, kMon + 1, "0:01-开机"}},
         kMon, 23, 59, 30, "", {{1, kMon + 1, F}, {2, kMon + 1, N}}, "1", {}},
        // A power-off is carried out on its own day only; tomorrow's still marks and counts.
        {"tomorrow's off at this time of day is not carried out",
         {{1, kSat, "12:00-强关"}, {2, kSat, "18:00-开机"}}, kFri, 12, 0, 5, "360",
         {{1, kSat, F}, {2, kSat, N}}, "360", {}},
        {"today's off is carried out with the minutes to tomorrow's on",
         {{1, kFri, "12:00-强关"}, {1, kSat, "18:00-开机"}}, kFri, 12, 0, 5, "1800",
         {{1, kFri, F}, {1, kSat, N}}, "1800", {"01 30 30 30 30 30 30 31 38 30 30"}},
        // Hour 24 is 0:mm of the next day: marked tonight, carried out after midnight.
        {"a 24:00 off tonight counts the minutes from midnight",
         {{1, kMon, "24:00-强关"}, {1, kTue, "07:00-开机"}}, kMon, 23, 59, 30, "",
         {{1, kMon, F}, {1, kTue, N}}, "420", {}},
        {"yesterday's 24:00 off is carried out at 0:00, ahead of today's slots",
         {{1, kMon, "24:00-强关"}, {1, kTue, "07:00-开机"}}, kTue, 0, 0, 15, "420",
         {{1, kMon, F}, {1, kTue, N}}, "420", {k420}},
        {"yesterday's 24:00 off is past a minute later",
         {{1, kMon, "24:00-强关"}, {1, kTue, "07:00-开机"}}, kTue, 0, 1, 0, "420",
         {{1, kTue, N}}, "420", {}},
        {"yesterday's 24:30 on is today's 0:30", {{5, kMon, "24:30-开机"}}, kTue, 0, 10, 0, "",
         {{5, kMon, N}}, "30", {}},
        {"a 24:00 restart: 10 s before midnight", {{1, kMon, "24:00-重启"}}, kMon, 23, 59, 50,
         "", {{1, kMon, R}}, std::nullopt, {"20"}},
        {"a 24:00 restart: 40 s after midnight", {{1, kMon, "24:00-重启"}}, kTue, 0, 0, 40, "",
         {}, std::nullopt, {"20"}},
        {"a 24:00 restart: 41 s after midnight", {{1, kMon, "24:00-重启"}}, kTue, 0, 0, 41, "",
         {}, std::nullopt, {}},
        {"yesterday's other entries are not today's",
         {{1, kMon, "08:00-重启"}, {2, kMon, "09:00-强关"}, {3, kMon, "10:00-开机"}}, kTue, 8,
         0, 0, "", {}, std::nullopt, {}},
        // Minutes the board cannot take: nothing reaches it (see the line test below).
        {"negative off minutes are not sent",
         {{1, kMon, "22:00-强关"}, {2, kMon, "07:00-开机"}}, kMon, 22, 0, 5, "-900",
         {{1, kMon, F}}, std::nullopt, {}},
        {"eleven-digit off minutes are not sent",
         {{1, kMon, "22:00-强关"}, {1, kMon + 1, "07:00-开机"}}, kMon, 22, 0, 5, "12345678901",
         {{1, kMon, F}, {1, kMon + 1, N}}, "540", {}},
    };
    // Each case runs on fresh fakes, so nothing carries over between cases, and SCOPED_TRACE names
    // the case that fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome out = run(c.cells, c.weekday, c.h, c.m, c.s, c.text5_before);
        EXPECT_EQ(out.marks, c.marks);
        EXPECT_EQ(out.text5, c.text5);
        EXPECT_EQ(out.writes, c.writes);
    }
}

// The on at 07:00 in slot 2 follows the 22:00 off in slot 1, giving 420 - 1320 = -900 minutes
// instead of counting through to the next morning.
TEST(ScheduleRun, SameDayOnBeforeOffInTimeGivesNegativeMinutesShownButNeverSent) {
    // A power-on in a later slot but at an earlier time than the power-off.
    const std::vector<Cell> cells = {{1, kMon, "22:00-强关"}, {2, kMon, "07:00-开机"}};
    EXPECT_EQ(run(cells, kMon, 6, 0, 0).text5, "-900");
    // At the off's minute the box value -900 cannot become a command, as -1 cannot below, so
    // nothing is written and the box gets the invalid-minutes line with the run's date and time.
    const Outcome out = run(cells, kMon, 22, 0, 5, "-900");
    EXPECT_TRUE(out.writes.empty());
    EXPECT_EQ(out.box,
              "关机分钟数无效，未执行强制关机/Invalid power-off minutes, forced power-off not "
              "sent: -900 01-07-2018 22:00:05\r\n");
}

// Each action opens the port, writes its line and closes it on its own. The hourly log is saved
// once per action, right after its starting line is appended, so the text after the last save
// stays in the box.
TEST(ScheduleRun, CarryingOutWritesItsLinesSavesTheLogAndWaits) {
    RecordingHost host;
    FakeClock clock;
    clock.t = {2018, 1, 1, 22, 0, 0, kMon};
    FakeSleeper sleeper(&clock);
    FakeSerialPort serial;
    serial.present = {1};
    carry_out({{ScheduleAction::Kind::power_off, "\x01" "0000000540"},
               {ScheduleAction::Kind::restart, "\x20"}},
              host, {serial, sleeper, clock});
    // Each save holds what the box had then; the power-off line has no line end in front.
    EXPECT_EQ(host.saved, (std::vector<std::string>{
                              "现在执行强制关机...... 01-01-2018 22:00:00\r\n",
                              "\r\n执行强制关机完毕......\r\n"
                              "\r\n现在执行重启...... 01-01-2018 22:00:02\r\n"}));
    EXPECT_EQ(host.box, "\r\n执行重启完毕......\r\n");
    EXPECT_EQ(serial.events, (std::vector<std::string>{"open 1", "write 1 0130303030303030353430",
                                                        "close 1", "open 1", "write 1 20",
                                                        "close 1"}));
    // The sleeper was given the clock, and the restart's line reads two seconds after the
    // power-off's because two of these waits fall between them.
    EXPECT_EQ(sleeper.waits, (std::vector<int>{1000, 1000, 1000, 1000, 300}));
}

// power_off_command reads a number from the start of the box text, after leading spaces and an
// optional sign, rounds halves up and zero-pads it to ten digits. Text with no number gives 0. A
// negative value, or one needing more than ten digits after rounding, gives no command:
// 9999999999.5 rounds to 10000000000, eleven digits, so nothing.
TEST(PowerOffCommand, MinutesFromTheBoxText) {
    const struct {
        const char* text5;
        std::optional<std::string> digits;  // the ten digits after 0x01
    } cases[] = {
        {"540", "0000000540"},        {"", "0000000000"},
        {"abc", "0000000000"},        {" 42 minutes", "0000000042"},
        {"540.5", "0000000541"},      {"540.4", "0000000540"},
        {"0.5", "0000000001"},        {"-0", "0000000000"},
        {"9999999999", "9999999999"}, {"9999999999.5", std::nullopt},
        {"-1", std::nullopt},         {"10000000000", std::nullopt},
        {"+7", "0000000007"},         {"0000000000000012", "0000000012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text5);
        const auto command = power_off_command(c.text5);
        if (!c.digits) {
            EXPECT_FALSE(command);
            continue;
        }
        ASSERT_TRUE(command);
        EXPECT_EQ(*command, "\x01" + *c.digits);
    }
}

}  // namespace
}  // namespace vudizoda
