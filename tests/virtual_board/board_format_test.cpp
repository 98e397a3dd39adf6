/*
 * Pins down the two output forms of the virtual board. The JSON form's ready, event and stopped
 * lines are compared whole, character for character. The human form's lines are matched by
 * patterns that allow for column padding. clock_text's millisecond part is also checked.
 */
#include "virtual_board/board_format.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace vudizoda {
namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// A one-byte feed, with the board on, in serial+HDD mode, with a 900 s reset time, the normal
// style and the full 900 s left.
const BoardEvent kFeed{BoardEventKind::command,
                       {0x30},
                       "feed",
                       {{true, FeedMode::serial_hdd, 900, ResetStyle::normal}, 900}};
// A run-out has no bytes, and a board that is off has no seconds left. This exercises the empty
// and missing cases of both forms.
const BoardEvent kRunOutWhileOff{BoardEventKind::run_out,
                                 {},
                                 "countdown ran out: cut power 6 s, power on again",
                                 {{false, FeedMode::hdd, 21, ResetStyle::power_cut}, std::nullopt}};

// The JSON lines are what tests and scripts read: their keys and value forms are a contract.
TEST(VirtualBoardJsonLines, LinesKeepTheirDocumentedShape) {
    const auto json = make_json_format();
    EXPECT_EQ(json->ready(3, "/dev/pts/7"), R"({"event":"ready","port":3,"device":"/dev/pts/7"})");
    // The byte shows twice: as upper-case hex text and as decimal numbers in "bytes". The mode
    // serial_hdd is written "serial+hdd".
    EXPECT_EQ(json->event("09:15:07.123", kFeed),
              R"({"t":"09:15:07.123","event":"command","hex":"30","bytes":[48],"meaning":"feed",)"
              R"("state":{"on":true,"mode":"serial+hdd","reset_seconds":900,"style":"normal",)"
              R"("left_seconds":900}})");
    // No bytes give an empty string and an empty array, and a missing left_seconds gives JSON
    // null.
    EXPECT_EQ(json->event("23:59:59.999", kRunOutWhileOff),
              R"({"t":"23:59:59.999","event":"run_out","hex":"","bytes":[],)"
              R"("meaning":"countdown ran out: cut power 6 s, power on again",)"
              R"("state":{"on":false,"mode":"hdd","reset_seconds":21,"style":"power_cut",)"
              R"("left_seconds":null}})");
    EXPECT_EQ(json->stopped("10:00:00.000", "SIGTERM"),
              R"({"t":"10:00:00.000","event":"stopped","meaning":"SIGTERM"})");
}

TEST(VirtualBoardJsonLines, SeveralBytesAndTextThatNeedsEscaping) {
    const BoardEvent e{BoardEventKind::command, {0x01, 0x30, 0xFF}, "a \"b\" \\ \n", {}};
    EXPECT_THAT(make_json_format()->event("t", e),
                AllOf(HasSubstr(R"("hex":"01 30 FF","bytes":[1,48,255])"),
                      HasSubstr(R"("meaning":"a \"b\" \\ \u000a")")));
}

TEST(VirtualBoardHumanLines, ShowsByteMeaningAndState) {
    const auto human = make_human_format();
    EXPECT_EQ(human->ready(3, "/dev/pts/7"), "ready com3 -> /dev/pts/7");
    // In the human form, 900 s is written as "15 min".
    EXPECT_THAT(human->event("09:15:07.123", kFeed),
                MatchesRegex("09:15:07\\.123  30  feed +\\| on +serial\\+HDD +reset 15 min +"
                             "normal +left 900 s"));
    // No bytes show as "--" and no seconds left as "-". The reset time of 21 s, not a whole
    // minute, stays in seconds.
    EXPECT_THAT(human->event("09:15:07.123", kRunOutWhileOff),
                MatchesRegex(".*  --  countdown ran out: cut power 6 s, power on again +\\| "
                             "off +HDD +reset 21 s +power cut +left -"));
}

TEST(VirtualBoardClockText, LocalTimeToTheMillisecond) {
    // The hour depends on the local time zone, so only the ".007" from the added 7 ms is fixed.
    const auto t = std::chrono::system_clock::from_time_t(1'700'000'000) + 7ms;
    EXPECT_THAT(clock_text(t), MatchesRegex("[0-2][0-9]:[0-5][0-9]:[0-5][0-9]\\.007"));
}

}  // namespace
}  // namespace vudizoda
