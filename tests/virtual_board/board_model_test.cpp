/*
 * Exercises the board model. receive(bytes, time) decodes command bytes into events and returns
 * them in order. advance(time) returns what falls due by then, such as a run-out or power coming
 * back. state(time) reports the settings and the whole seconds left, and stored() gives the
 * settings the store command kept. Times are durations since the board's start.
 */
#include "virtual_board/board_model.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>

#include "link/command_bytes.h"

namespace vudizoda {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using ::testing::Field;
using ::testing::IsEmpty;

// Matches an event by its meaning text alone.
auto meaning(const std::string& text) { return Field(&BoardEvent::meaning, text); }

class VirtualBoardModel : public ::testing::Test {
protected:
    std::vector<BoardEvent> send(std::initializer_list<std::uint8_t> bytes, BoardTime at) {
        const std::vector<std::uint8_t> v(bytes);
        return board.receive(v, at);
    }
    // Empty when no countdown runs.
    std::optional<long long> left(BoardTime at) const { return board.state(at).left_seconds; }

    // A start at 0 with a 10 s reset time keeps the numbers small. The first deadline is at 10 s.
    VirtualBoard board{0ms, 10};
};

TEST_F(VirtualBoardModel, FeedStartsTheCountdownAgain) {
    EXPECT_EQ(left(0ms), 10);
    EXPECT_EQ(left(7'500ms), 3);  // a second begun counts as left
    // A feed at 8 s moves the deadline from 10 s to 18 s.
    EXPECT_THAT(send({cmd::feed}, 8s), ElementsAre(meaning("feed")));
    EXPECT_EQ(left(8s), 10);
    EXPECT_THAT(board.advance(17'999ms), IsEmpty());
    EXPECT_THAT(board.advance(18s), ElementsAre(meaning("countdown ran out: press reset")));
}

TEST_F(VirtualBoardModel, RunOutActsOnceAndStartsANewCountdown) {
    EXPECT_THAT(board.advance(9'999ms), IsEmpty());
    // The run-out is due at exactly 10 s, and a new countdown begins at once. So the event's state
    // already shows 10 s left, and a second advance to 10 s finds nothing due.
    const auto events = board.advance(10s);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, BoardEventKind::run_out);
    EXPECT_TRUE(events[0].bytes.empty());
    EXPECT_EQ(events[0].state.left_seconds, 10);
    EXPECT_THAT(board.advance(10s), IsEmpty());
    // Woken long after the next deadline: the board acts once, not once per missed period.
    EXPECT_THAT(board.advance(45s), ElementsAre(meaning("countdown ran out: press reset")));
    // Deadlines at 20, 30 and 40 s were missed. The new countdown counts from 45 s, not from 40 s.
    EXPECT_EQ(left(45s), 10);
}

TEST_F(VirtualBoardModel, RunOutWithPowerCutStyleCutsPower) {
    send({cmd::style_power_cut}, 0ms);
    EXPECT_THAT(board.advance(10s),
                ElementsAre(meaning("countdown ran out: cut power 6 s, power on again")));
}

TEST_F(VirtualBoardModel, ARunOutDueBeforeACommandIsReportedFirst) {
    // The run-out due at 10 s comes before the feed at 12 s in the same call. The feed then
    // restarts the countdown.
    const auto events = send({cmd::feed}, 12s);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, BoardEventKind::run_out);
    EXPECT_EQ(events[1].meaning, "feed");
    EXPECT_EQ(events[1].state.left_seconds, 10);
}

TEST_F(VirtualBoardModel, NoCountdownRunsWhileTheWatchdogIsOff) {
    EXPECT_THAT(send({cmd::dog_off}, 1s), ElementsAre(meaning("watchdog off")));
    EXPECT_EQ(left(1s), std::nullopt);
    EXPECT_THAT(board.advance(1h), IsEmpty());
    // Switching on again starts a full countdown from that moment, not from the start.
    send({cmd::dog_on}, 1h);
    EXPECT_EQ(left(1h), 10);
    EXPECT_THAT(board.advance(1h + 10s), ElementsAre(meaning("countdown ran out: press reset")));
}

TEST_F(VirtualBoardModel, HddOnlyNeverRunsOutAndSerialPlusHddDoes) {
    // HDD-only mode feeds by the HDD LED, so the model runs no countdown.
    send({cmd::mode_hdd}, 0ms);
    EXPECT_EQ(left(0ms), std::nullopt);
    EXPECT_THAT(board.advance(24h), IsEmpty());
    // Leaving HDD-only mode starts a fresh 10 s countdown at 24 h.
    send({cmd::mode_usb_hdd}, 24h);
    EXPECT_THAT(board.advance(24h + 10s), ElementsAre(meaning("countdown ran out: press reset")));
}

TEST(VirtualBoardDefaults, OnSerialPlusHddFifteenMinutesNormal) {
    // Without a reset time, the board takes 900 s.
    const VirtualBoard board{0ms};
    const BoardState s = board.state(0ms);
    EXPECT_TRUE(s.settings.on);
    EXPECT_EQ(s.settings.mode, FeedMode::serial_hdd);
    EXPECT_EQ(s.settings.reset_seconds, 900);
    EXPECT_EQ(s.settings.style, ResetStyle::normal);
    EXPECT_EQ(s.left_seconds, 900);
}

// A new switch, feed mode or reset time starts the countdown afresh; the style leaves it be.
TEST(VirtualBoardSettingBytes, TakeEffectAtOnce) {
    struct Case {
        std::uint8_t byte;
        const char* meaning;
        BoardSettings after;
        std::optional<long long> left;  // 5 s after the start with a 10 s reset time
    };
    // The defaults with the fixture's 10 s reset time, as each case's board starts.
    const BoardSettings d{true, FeedMode::serial_hdd, 10, ResetStyle::normal};
    // A copy of the defaults changed by one field.
    auto with = [d](auto change) {
        BoardSettings s = d;
        change(s);
        return s;
    };
    // Each byte arrives at 5 s into a 10 s countdown. A byte that switches the board, sets a mode
    // or sets a reset time restarts it, so the full new time is left: 10, or 120 for "2 min". It
    // restarts even when the value is unchanged, as 0x02 and 0x0C show. A style byte leaves the 5
    // s that remain. Off or HDD-only leaves nothing counting.
    const Case cases[] = {
        {0x05, "watchdog off", with([](auto& s) { s.on = false; }), std::nullopt},
        {0x02, "watchdog on", d, 10},
        {0x07, "feed mode: serial port", with([](auto& s) { s.mode = FeedMode::serial; }), 10},
        {0x0A, "feed mode: HDD LED", with([](auto& s) { s.mode = FeedMode::hdd; }), std::nullopt},
        {0x0C, "feed mode: serial port + HDD LED", d, 10},
        {0x0D, "reset time 2 min", with([](auto& s) { s.reset_seconds = 120; }), 120},
        {0x0E, "reset time 5 min", with([](auto& s) { s.reset_seconds = 300; }), 300},
        {0x11, "reset time 10 min", with([](auto& s) { s.reset_seconds = 600; }), 600},
        {0x14, "reset time 15 min", with([](auto& s) { s.reset_seconds = 900; }), 900},
        {0x19, "reset time 30 min", with([](auto& s) { s.reset_seconds = 1800; }), 1800},
        {0x1B, "reset time 45 min", with([](auto& s) { s.reset_seconds = 2700; }), 2700},
        {0x48, "reset time 8 s", with([](auto& s) { s.reset_seconds = 8; }), 8},
        {0x55, "reset time 21 s", with([](auto& s) { s.reset_seconds = 21; }), 21},
        {0x7C, "reset time 1 min", with([](auto& s) { s.reset_seconds = 60; }), 60},
        {0x1E, "reset style: power cut", with([](auto& s) { s.style = ResetStyle::power_cut; }), 5},
        {0x15, "reset style: normal", d, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meaning);
        // A fresh board for each case, so one case cannot leak into the next.
        VirtualBoard board{0ms, 10};
        const auto events = board.receive(std::vector<std::uint8_t>{c.byte}, 5s);
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].meaning, c.meaning);
        EXPECT_EQ(events[0].state.settings, c.after);
        EXPECT_EQ(events[0].state.left_seconds, c.left);
    }
}

TEST_F(VirtualBoardModel, StoreKeepsTheSettingsSentSoFar) {
    const BoardSettings before = board.stored();
    send({cmd::dog_on, cmd::mode_usb, cmd::style_power_cut, cmd::reset_10min}, 1s);
    // Setting bytes change only the running settings until the store byte comes.
    EXPECT_EQ(board.stored(), before);
    EXPECT_THAT(send({cmd::store}, 2s), ElementsAre(meaning("stored")));
    EXPECT_EQ(board.stored(), board.state(2s).settings);
    // The values show that mode_usb means the serial mode and reset_10min means 600 s.
    EXPECT_EQ(board.stored(), (BoardSettings{true, FeedMode::serial, 600, ResetStyle::power_cut}));
}

TEST_F(VirtualBoardModel, ResetNowPressesResetOrCutsPowerAndRestartsTheCountdown) {
    EXPECT_THAT(send({cmd::reset_now}, 6s), ElementsAre(meaning("reset now: press reset")));
    // Reset now restarts the countdown as a run-out does: 10 s left at 6 s.
    EXPECT_EQ(left(6s), 10);
    // Bytes in one read act in order, so the style byte's power cut already applies to the reset
    // that follows it.
    EXPECT_THAT(send({cmd::style_power_cut, cmd::reset_now}, 7s),
                ElementsAre(meaning("reset style: power cut"),
                            meaning("reset now: cut power 6 s, power on again")));
}

TEST_F(VirtualBoardModel, WiringTests) {
    // The HDD LED test byte alternates between on and off with each use.
    EXPECT_THAT(send({cmd::test_hdd_led, cmd::test_hdd_led, cmd::test_power_cut}, 1s),
                ElementsAre(meaning("HDD LED wiring test on"), meaning("HDD LED wiring test off"),
                            meaning("power-cut wiring test: cut power 6 s, power on again")));
}

TEST_F(VirtualBoardModel, UnknownBytesAreNamedAndChangeNothing) {
    const BoardSettings before = board.state(0ms).settings;
    // 0x47 and 0x7D sit just outside the 8..60 second range.
    for (std::uint8_t byte : {0x00, 0x03, 0x40, 0x47, 0x7D, 0x80, 0xFF}) {
        const auto events = send({byte}, 1s);
        ASSERT_EQ(events.size(), 1u);
        // The byte is written as two upper-case hex digits, for example 0x0A as "0x0A".
        char expected[32];
        std::snprintf(expected, sizeof expected, "unknown command 0x%02X", byte);
        EXPECT_EQ(events[0].meaning, expected);
        EXPECT_EQ(events[0].state.settings, before);
    }
}

TEST_F(VirtualBoardModel, TimedPowerOffIsDecodedAcrossReads) {
    // 0x01 opens an eleven-byte command: the byte itself and ten ASCII digits. No event comes
    // until the last digit, even across separate reads.
    EXPECT_THAT(send({0x01, '0', '0', '0'}, 1s), IsEmpty());
    EXPECT_THAT(send({'0', '0', '0', '0', '5'}, 1s), IsEmpty());
    // The byte after the eleventh is a command of its own again.
    const auto events = send({'4', '0', cmd::feed}, 1s);
    ASSERT_EQ(events.size(), 2u);
    // "0000000540" is read as decimal 540 minutes. The event carries all eleven bytes.
    EXPECT_EQ(events[0].meaning, "timed power-off: off for 540 minutes");
    EXPECT_THAT(events[0].bytes,
                ElementsAre(0x01, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x35, 0x34, 0x30));
    EXPECT_EQ(events[1].meaning, "feed");
}

TEST_F(VirtualBoardModel, TimedPowerOffHoldsTheCountdownUntilPowerReturns) {
    // Ten digits ending in "2" mean 2 minutes off.
    send({0x01, '0', '0', '0', '0', '0', '0', '0', '0', '0', '2'}, 0ms);
    // The countdown is held while power is off, so 120 s of power-off plus the 10 s reset time are
    // left.
    EXPECT_EQ(left(0ms), 120 + 10);
    EXPECT_THAT(board.advance(119s), IsEmpty());
    const auto events = board.advance(120s);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].kind, BoardEventKind::power_on);
    // The full 10 s countdown starts when power returns at 120 s and runs out at 130 s.
    EXPECT_THAT(board.advance(130s), ElementsAre(meaning("countdown ran out: press reset")));
}

TEST_F(VirtualBoardModel, TimedPowerOffWithoutTenDigitsIsIgnored) {
    // A negative count would come as "-" and ten digits: the board reads eleven bytes, so the
    // last digit arrives as a command of its own.
    const auto events = send({0x01, '-', '0', '0', '0', '0', '0', '0', '0', '5', '4', '0'}, 1s);
    // 0x01, '-' and nine digits make the eleven bytes. The twelfth byte, '0', is 0x30, a feed.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].meaning,
              "timed power-off not understood (wants ten ASCII digits): ignored");
    // An ignored sequence leaves the countdown alone: 10 s minus the 1 s elapsed leaves 9.
    EXPECT_EQ(events[0].state.left_seconds, 9);
    EXPECT_EQ(events[1].meaning, "feed");
}

}  // namespace
}  // namespace vudizoda
