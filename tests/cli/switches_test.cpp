// The command line: tokens, the switch table and the order of what each switch does.
#include "cli/switches.h"

#include <gtest/gtest.h>

#include <random>

#include "cli/command_line.h"
#include "fake_serial_port.h"
#include "fakes.h"

namespace vudizoda::testing {
namespace {

using Tokens = std::vector<std::string>;

// In every case element 0 is an empty string, even for blank text. Only blanks and tabs split:
// quotes do not group words and are kept, and '\n' and '\r' stay inside a token. max_args counts
// tokens after element 0, so "1 2 3" with 2 gives three entries and with 0 gives only the empty
// one.
TEST(GetCommandLine, SplitsAtBlanksAndTabsOnlyAndKeepsTen) {
    struct Case {
        const char* text;
        int max_args;
        Tokens tokens;  // element 0 included
    };
    const Case cases[] = {
        {"", 10, {""}},
        {" \t  ", 10, {""}},
        {"/dog:on /reset:15", 10, {"", "/dog:on", "/reset:15"}},
        {"  /dog:on\t\t /reset:15\t", 10, {"", "/dog:on", "/reset:15"}},
        {"/DOG:ON /dog:on/reset:15", 10, {"", "/DOG:ON", "/dog:on/reset:15"}},
        {"\"/dog:on /reset:15\"", 10, {"", "\"/dog:on", "/reset:15\""}},
        {"a\nb\rc", 10, {"", "a\nb\rc"}},
        {"1 2 3 4 5 6 7 8 9 10 11 12", 10, {"", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {"1 2 3", 2, {"", "1", "2"}},
        {"1 2 3", 0, {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetCommandLine(c.text, c.max_args), c.tokens) << '"' << c.text << '"';
}

// The fixed seed 8 makes the garbage repeatable. Eleven is the empty element plus the ten tokens
// the default cap allows. A single 100000-character token comes back uncut.
TEST(GetCommandLine, HugeOrGarbledTextStaysWithinTenTokens) {
    std::mt19937 random(8);
    std::string garbage(100000, '\0');
    for (char& c : garbage) c = static_cast<char>(random());  // control bytes, broken UTF-8
    const Tokens from_garbage = GetCommandLine(garbage);
    EXPECT_LE(from_garbage.size(), 11u);

    const std::string one_long_token(100000, 'x');
    EXPECT_EQ(GetCommandLine(one_long_token), (Tokens{"", one_long_token}));
}

// Port, waits, help box and message box all write into one list, so the order is checked.
class Switches : public ::testing::Test {
protected:
    // Records into the port's event list instead of its own, so a shown box lands in order among
    // opens, writes and waits. An empty title logs "help box"; any other title logs "titled box".
    class HelpBox final : public Messages {
    public:
        explicit HelpBox(std::vector<std::string>& events) : m_events(events) {}
        void show(const std::string& text, const std::string& title) override {
            shown.push_back(text);
            m_events.push_back(title.empty() ? "help box" : "titled box");
        }
        std::vector<std::string> shown;

    private:
        std::vector<std::string>& m_events;
    };

    // Port 3 is made present and selected. Every sleep is logged as "wait N" in the same list the
    // port writes to.
    Switches() {
        port.present = {3};
        port.set_port(3);
        sleeper.on_sleep = [this](int ms) { port.events.push_back("wait " + std::to_string(ms)); };
    }
    // The append callback both grows message_box and logs "append <piece>", so a line's place
    // relative to the port events can be checked.
    void run(std::string_view text) {
        autoset(text, {port, sleeper, help, [this](const std::string& piece) {
                           message_box += piece;
                           port.events.push_back("append " + piece);
                       }});
    }

    FakeSerialPort port;
    FakeSleeper sleeper;
    HelpBox help{port.events};
    std::string message_box;
};

// Traced for /dog:on: the line is appended first, then the port opens, 1000 ms pass, byte 0x02
// goes out, 1000 ms, close, then 500 ms before anything else. /help adds only the box, with no
// port events. /reset:15 repeats the pattern with 0x14.
TEST_F(Switches, EachByteGoesOutAloneAfterItsLineAndHalfASecondBeforeTheNext) {
    run("/dog:on /help /reset:15");
    const std::vector<std::string> expected{
        "append /dog:on set OK\r\n",
        "open 3",
        "wait 1000",
        "write 3 02",
        "wait 1000",
        "close 3",
        "wait 500",
        "help box",
        "append /reset:15 set OK\r\n",
        "open 3",
        "wait 1000",
        "write 3 14",
        "wait 1000",
        "close 3",
        "wait 500",
    };
    EXPECT_EQ(port.events, expected);
    EXPECT_EQ(message_box, "/dog:on set OK\r\n/reset:15 set OK\r\n");
}

// Matching is exact and case-sensitive: capitals, switches glued together, a trailing comma or
// '\r', dashes, quotes or a trailing colon all send nothing. In the "x" case, eight x's plus
// /dog:on and /reset:5 fill the ten tokens, so /reset:10 is never read and the bytes are 0x02 and
// 0x0E.
TEST_F(Switches, OnlyWholeTokensOfTheTableCountAndOnlyTheFirstTen) {
    struct Case {
        const char* text;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {"/DOG:ON /Reset:15 /dog:On", {}},
        {"/dog:on/reset:15 /dog:on, dog:on /dog:on\r", {}},
        {"--dog:on \"/dog:on\" /help:", {}},
        {"/dog:on /dog:on", {0x02, 0x02}},
        {"\t/dog:off  \t /go_reset", {0x05, 0x20}},
        {"x x x x x x x x /dog:on /reset:5 /reset:10", {0x02, 0x0E}},
        {"/dog:on /dog:off /mode:usb /mode:hdd /mode:usb+hdd", {0x02, 0x05, 0x07, 0x0A, 0x0C}},
        {"/reset:5 /reset:10 /reset:15 /reset:30 /reset:45", {0x0E, 0x11, 0x14, 0x19, 0x1B}},
        {"/reset:normal /reset:poweroff /go_reset", {0x15, 0x1E, 0x20}},
    };
    for (const Case& c : cases) {
        FakeSerialPort p;
        p.present = {3};
        p.set_port(3);
        FakeSleeper s;
        RecordingMessages m;
        autoset(c.text, {p, s, m, [](const std::string&) {}});
        EXPECT_EQ(p.bytes(), c.bytes) << c.text;
        // One open per byte: every switch opens and closes the port on its own.
        EXPECT_EQ(p.opens, static_cast<int>(c.bytes.size())) << c.text;
        EXPECT_TRUE(m.shown.empty()) << c.text;
    }
}

// Lines are split at "\r\n", and the piece after the last break also counts. A trailing "\r\n"
// would make the last line empty, so the lines.back() check also rules one out. Two /help tokens
// show the box twice with no writes or appends.
TEST_F(Switches, HelpBoxHasFourteenLinesWithoutTheResetNowSwitch) {
    run("/help /help");
    ASSERT_EQ(help.shown.size(), 2u);
    const std::string& text = help.shown[0];
    EXPECT_TRUE(port.writes.empty());
    EXPECT_TRUE(message_box.empty());
    std::vector<std::string> lines;
    for (std::size_t from = 0;;) {
        const std::size_t end = text.find("\r\n", from);
        lines.push_back(text.substr(from, end - from));
        if (end == std::string::npos) break;
        from = end + 2;
    }
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines.front(), "vudizoda.exe 命令行参数（command line parameter:）");
    EXPECT_EQ(lines[8], "/reset:15 重启时间15分钟  reset time 15 min");
    EXPECT_EQ(lines.back(), "/help 本帮助 this help");
    EXPECT_EQ(text.find("/go_reset"), std::string::npos);
    for (const std::string& line : lines) EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
}

// "/dog:on\t" is eight characters, so 12500 copies are built, yet only ten 0x02 bytes may go out.
TEST_F(Switches, AHundredThousandCharactersApplyTenSwitchesAtMost) {
    std::string many;
    while (many.size() < 100000) many += "/dog:on\t";
    run(many);
    EXPECT_EQ(port.bytes(), std::vector<std::uint8_t>(10, 0x02));
}

// With no port present, /dog:on's line is appended before the open fails. SerialError then leaves
// autoset, so /reset:15 never gets its line.
TEST_F(Switches, SerialFailureGoesToTheCallerAfterTheLine) {
    port.present.clear();
    EXPECT_THROW(run("/dog:on /reset:15"), SerialError);
    EXPECT_EQ(message_box, "/dog:on set OK\r\n");
}

// Only the exact spellings --help and --version answer. Slash, single-dash or capitalised forms,
// and empty text, give no answer, so the program starts. The version answer is exactly "vudizoda
// ", the version and a newline.
TEST(TerminalAnswer, HelpAndVersionAnswerAndEverythingElseStartsTheProgram) {
    struct Case {
        const char* text;
        const char* answer_holds;  // nullptr: no answer, the program starts
    };
    const Case cases[] = {
        {"--version", "vudizoda 1.2.3\n"},
        {"/dog:on --help", "/reset:poweroff"},
        {"--help --version", "--version"},
        {"/dog:on /help -help --HELP", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        const auto answer = terminal_answer(c.text, "1.2.3");
        ASSERT_EQ(answer.has_value(), c.answer_holds != nullptr) << c.text;
        if (answer) {
            EXPECT_NE(answer->find(c.answer_holds), std::string::npos) << *answer;
        }
    }
    EXPECT_EQ(terminal_answer("--version", "1.2.3"), "vudizoda 1.2.3\n");
}

// The folders are looked for in the whole command line, past the ten words of the switches.
TEST(FolderSwitches, TheWordAfterTheSwitchAnywhereOnTheLine) {
    // --folder sits after eleven slash words, beyond the ten-token cap, and is still found. A
    // switch with no following word gives nullopt, and --metrics-dir is not taken as --folder.
    const std::string far = "/a /b /c /d /e /f /g /h /i /j /k --folder /srv/v --metrics-dir /m";
    EXPECT_EQ(folder_switch(far), "/srv/v");
    EXPECT_EQ(metrics_dir_switch(far), "/m");
    EXPECT_EQ(folder_switch("/dog:on --folder"), std::nullopt);  // no word after it
    EXPECT_EQ(folder_switch("--metrics-dir /m"), std::nullopt);
}

}  // namespace
}  // namespace vudizoda::testing
