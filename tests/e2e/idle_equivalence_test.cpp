// While nobody can see the window the program sleeps until the next tick that does something
// and counts the ticks in between when it wakes. Here the real program proves that this
// changes nothing anyone can see from outside: four copies with the same dog.ini run side by
// side, each with a board of its own, under an X server with a window manager, so a window
// can be minimised and restored from outside as a user would.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "base/ansi_text.h"
#include "end_to_end.h"
#include "log/message_lines.h"

namespace vudizoda::testing {
namespace {

using Clock = std::chrono::steady_clock;

// Where a program is on PATH; empty when it is not.
std::string on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "/usr/bin:/bin");
    for (std::string folder; std::getline(folders, folder, ':');) {
        const fs::path candidate = fs::path(folder) / name;
        if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// An X server of the test's own with twm on it. twm honours the iconify request a minimise
// button sends (WM_CHANGE_STATE) and maps a window back when asked; the server has no tray,
// so a minimised window stays minimised instead of going to the tray.
class Desktop {
public:
    // Empty when it came up, else why not.
    std::string start(const fs::path& folder) {
        m_folder = folder;
        for (const char* tool : {"Xvfb", "twm", "xdotool", "xprop"}) {
            m_tools.push_back(on_path(tool));
            if (m_tools.back().empty())
                return std::string(tool) + " is not installed (scripts/install-deps installs it)";
        }
        // The server picks a free display itself and writes its number to the pipe.
        m_server = std::make_unique<ChildProcess>(
            std::vector<std::string>{m_tools[0], "-displayfd", "1", "-screen", "0", "1280x1024x24",
                                     "-nolisten", "tcp"},
            std::vector<std::string>{}, (folder / "xvfb.err").string());
        const auto number = m_server->read_line(15s);
        if (!number) return "Xvfb did not start: " + read_file(folder / "xvfb.err");
        m_display = ":" + *number;
        // The server's own fixed font: twm's default fonts need font packages Xvfb lacks.
        // Placed at random, a new window needs no click to be put down.
        std::ofstream(folder / "twmrc") << "RandomPlacement\nNoGrabServer\n"
                                           "TitleFont \"fixed\"\nResizeFont \"fixed\"\n"
                                           "MenuFont \"fixed\"\nIconFont \"fixed\"\n"
                                           "IconManagerFont \"fixed\"\n";
        m_wm = std::make_unique<ChildProcess>(
            std::vector<std::string>{m_tools[1], "-display", m_display, "-f",
                                     (folder / "twmrc").string()},
            std::vector<std::string>{"LC_ALL=C"}, wm_err());
        if (m_wm->wait_exit(500ms)) return "twm ended at once: " + read_file(wm_err());
        return {};
    }

    std::vector<std::string> screen() const {
        return {"QT_QPA_PLATFORM=xcb", "DISPLAY=" + m_display};
    }
    std::string wm_err() const { return (m_folder / "twm.err").string(); }

    // The process's top-level window, once the window manager has taken it; empty if it
    // has none by the deadline.
    std::string window_of(pid_t pid, std::chrono::seconds within) {
        const auto deadline = Clock::now() + within;
        while (Clock::now() < deadline) {
            std::istringstream ids(tool({m_tools[2], "search", "--pid", std::to_string(pid)}));
            for (std::string id; std::getline(ids, id);)
                if (!id.empty() && wm_state(id) == "Normal") return id;
            std::this_thread::sleep_for(200ms);
        }
        return {};
    }
    // The state the window manager gave the window (WM_STATE): "Normal", "Iconic" or empty.
    std::string wm_state(const std::string& window) {
        const std::string out = tool({m_tools[3], "-id", window, "WM_STATE"});
        static const std::regex state("window state: (\\w+)");
        std::smatch m;
        return std::regex_search(out, m, state) ? m[1].str() : std::string();
    }
    bool reaches_state(const std::string& window, const std::string& wanted) {
        const auto deadline = Clock::now() + 5s;
        while (wm_state(window) != wanted) {
            if (Clock::now() >= deadline) return false;
            std::this_thread::sleep_for(100ms);
        }
        return true;
    }
    // What a click on the minimise button does, and what picking it from a task list does.
    void minimise(const std::string& window) { tool({m_tools[2], "windowminimize", window}); }
    void restore(const std::string& window) { tool({m_tools[2], "windowmap", window}); }

private:
    std::string tool(std::vector<std::string> argv) {
        ChildProcess p(argv, {"DISPLAY=" + m_display}, (m_folder / "tool.err").string());
        std::string out;
        while (const auto line = p.read_line(5s)) out += *line + "\n";
        p.wait_exit(5s);
        return out;
    }

    fs::path m_folder;
    std::vector<std::string> m_tools;
    std::string m_display;
    std::unique_ptr<ChildProcess> m_server;
    std::unique_ptr<ChildProcess> m_wm;
};

// How often the main thread went to sleep so far: once a second while it ticks for someone
// watching, only for what is due while nobody is.
long long main_thread_sleeps(pid_t pid) {
    const std::string status =
        read_file("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/status");
    static const std::regex voluntary("\nvoluntary_ctxt_switches:\\s*(\\d+)");
    std::smatch m;
    return std::regex_search(status, m, voluntary) ? std::stoll(m[1].str()) : -1;
}

// The log with its dates and times blanked: the copies started a moment apart.
std::string without_timestamps(const std::string& log) {
    static const std::regex date("[0-9]{2}-[0-9]{2}-[0-9]{4}");
    static const std::regex time("[0-9]{2}:[0-9]{2}:[0-9]{2}");
    return std::regex_replace(std::regex_replace(log, date, "MM-DD-YYYY"), time, "hh:mm:ss");
}

// Seconds from each time in a log to the next, in the order they were written: the save
// line heads the file but is written last.
std::vector<long long> log_gaps_s(const std::string& log) {
    static const std::regex time("([0-9]{2}):([0-9]{2}):([0-9]{2})");
    std::vector<long long> times;
    for (auto it = std::sregex_iterator(log.begin(), log.end(), time); it != std::sregex_iterator();
         ++it)
        times.push_back((std::stoll((*it)[1]) * 60 + std::stoll((*it)[2])) * 60 +
                        std::stoll((*it)[3]));
    if (!times.empty()) std::rotate(times.begin(), times.begin() + 1, times.end());
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < times.size(); ++i)
        gaps.push_back((times[i] - times[i - 1] + 86400) % 86400);
    return gaps;
}

// Milliseconds from each board line to the next.
std::vector<long long> gaps_ms(const std::vector<std::string>& lines) {
    constexpr long long kDay = 24LL * 3600 * 1000;
    std::vector<long long> gaps;
    for (std::size_t i = 1; i < lines.size(); ++i)
        gaps.push_back((board_ms(lines[i]) - board_ms(lines[i - 1]) + kDay) % kDay);
    return gaps;
}

std::size_t feeds_in(const std::vector<std::string>& commands) {
    return static_cast<std::size_t>(std::count_if(commands.begin(), commands.end(),
                                                  [](const auto& c) { return hex_of(c) == "30"; }));
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// One copy: its own program folder, ports folder, board and X window.
struct Copy {
    std::string name;
    std::unique_ptr<Installation> site;
    ChildProcess* board = nullptr;
    std::unique_ptr<ChildProcess> supervisor;
    std::string window;                 // empty offscreen
    std::vector<std::string> commands;  // what its board received, in order
    long long sleeps_before = 0;

    std::string err() const { return read_file(site->root() / "supervisor.err"); }
    std::string last3min() const { return read_file(site->program("log/E2E/last3min.log")); }
    long long sleeps() const { return main_thread_sleeps(supervisor->pid()); }
};

class IdleEquivalence : public ::testing::Test {
protected:
    void TearDown() override {
        for (Copy& c : m_copies) c.supervisor.reset();
        m_copies.clear();
        if (HasFailure()) {
            m_temp.keep();
            std::cerr << "kept for a look: " << m_temp.path() << "\n";
        }
    }

    Copy& add_copy(const std::string& name, std::vector<std::string> screen,
                   std::int16_t interval = 60, const std::string& binary = "vudizoda") {
        Copy& c = m_copies.emplace_back();
        c.name = name;
        c.site = std::make_unique<Installation>(m_temp.path() / name);
        c.site->write_interval(interval);
        c.board = &c.site->start_board(3);
        c.supervisor = c.site->launch_supervisor((c.site->root() / "supervisor.err").string(), {},
                                                 std::move(screen), binary);
        return c;
    }

    TempFolder m_temp;
    Desktop m_desktop;
    std::vector<Copy> m_copies;
};

// Interval 60: the first log save comes at tick 180 whatever the interval, and each feed
// before it adds two seconds; 60 reaches it soonest with feeds to compare (at 60 and 120,
// the self-tests before each), where 5 would take 36 feeds and 72 s more and 180 or 300 none.
// Timeline in ticks after start-up: "minimised" is
// minimised from its first second on; "flipping" is minimised at tick 30, restored at 94 and
// minimised again at 148, each in the middle of a feed interval, so the feed and the log save
// at 180 fall while it sleeps.
TEST_F(IdleEquivalence, ShownMinimisedHeadlessAndFlippedRunsFeedAndLogAlike) {
    if (const std::string why = m_desktop.start(m_temp.path()); !why.empty()) {
        if (why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
        FAIL() << why;
    }
    m_copies.reserve(5);
    Copy& shown = add_copy("shown", m_desktop.screen());
    Copy& minimised = add_copy("minimised", m_desktop.screen());
    Copy& headless = add_copy("offscreen", {"QT_QPA_PLATFORM=offscreen"});
    Copy& flipping = add_copy("flipping", m_desktop.screen());
    // The daemon, with no window at all, beside the window's ways of being seen or not.
    Copy& daemon = add_copy("daemon", {}, 60, "vudizodad");

    for (Copy& c : m_copies) {
        const auto feed = c.board->wait_for_line({"\"event\":\"command\""}, 20s);
        ASSERT_TRUE(feed) << c.name << ": no start-up feed\n" << c.err();
        c.commands.push_back(*feed);
    }
    const auto start = Clock::now();  // about a second before tick 1
    const auto at = [&](int seconds) { std::this_thread::sleep_until(start + 1s * seconds); };

    for (Copy* c : {&shown, &minimised, &flipping}) {
        c->window = m_desktop.window_of(c->supervisor->pid(), 15s);
        ASSERT_FALSE(c->window.empty()) << c->name << ": the window manager never took the window\n"
                                        << read_file(m_desktop.wm_err()) << c->err();
    }
    m_desktop.minimise(minimised.window);
    ASSERT_TRUE(m_desktop.reaches_state(minimised.window, "Iconic"))
        << read_file(m_desktop.wm_err());

    // Whether each copy really took the path this test means it to: a minimised window that
    // still ticked every second would make the comparison below prove nothing.
    const auto sleeps_between = [&](int from, int to, std::vector<Copy*> copies) {
        at(from);
        for (Copy* c : copies) c->sleeps_before = c->sleeps();
        at(to);
        std::vector<long long> counts;
        for (Copy* c : copies) counts.push_back(c->sleeps() - c->sleeps_before);
        return counts;
    };
    {
        const auto n = sleeps_between(8, 28, {&shown, &flipping, &minimised, &headless, &daemon});
        EXPECT_GE(n[0], 15) << "shown did not tick every second";
        EXPECT_GE(n[1], 15) << "flipping (still shown) did not tick every second";
        EXPECT_LE(n[2], 4) << "minimised woke every second: the program took it as seen";
        EXPECT_LE(n[3], 4) << "offscreen woke every second";
        EXPECT_LE(n[4], 4) << "the daemon woke every second";
    }
    at(30);
    m_desktop.minimise(flipping.window);
    ASSERT_TRUE(m_desktop.reaches_state(flipping.window, "Iconic"));
    EXPECT_LE(sleeps_between(33, 56, {&flipping})[0], 4)
        << "flipping, minimised, woke every second";
    at(96);
    m_desktop.restore(flipping.window);
    ASSERT_TRUE(m_desktop.reaches_state(flipping.window, "Normal"));
    EXPECT_GE(sleeps_between(98, 108, {&flipping})[0], 8) << "flipping, restored, did not tick";
    at(152);
    m_desktop.minimise(flipping.window);
    ASSERT_TRUE(m_desktop.reaches_state(flipping.window, "Iconic"));

    // The start-up feed and the feeds at ticks 60, 120 and 180; the log is saved at 180.
    for (Copy& c : m_copies) {
        const auto deadline = start + 215s;
        while (feeds_in(c.commands) < 4) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            const auto line = c.board->wait_for_line({"\"event\":\"command\""}, left);
            ASSERT_TRUE(line) << c.name << ": " << c.commands.size() << " bytes only\n" << c.err();
            c.commands.push_back(*line);
        }
    }
    EXPECT_EQ(m_desktop.wm_state(shown.window), "Normal");
    EXPECT_EQ(m_desktop.wm_state(minimised.window), "Iconic");

    // Compared byte to byte, each gap 60 ticks and the feed's two seconds. The clock is real:
    // each one-second tick restarts the timer after its own work, so the shown copy's 60
    // wake-ups a gap each add their latency (about 1.5 ms here; more on a busy machine) while
    // a sleeping copy pays it once. From start to tick 180 that added up to 0.25 s, so the
    // gaps are compared, not the times from start: a tick more or less in a gap is 1000 ms.
    constexpr long long kToleranceMs = 500;
    const auto shown_gaps = gaps_ms(shown.commands);
    for (std::size_t i = 0; i < shown_gaps.size(); ++i)
        EXPECT_NEAR(shown_gaps[i], 62000, kToleranceMs) << "feed " << i + 1;
    const std::string log = shown.last3min();
    ASSERT_FALSE(log.empty()) << "no last3min.log at tick 180\n" << shown.err();
    EXPECT_EQ(count_of(log, to_ansi(lines::feed_done)), 2u) << "the feeds at ticks 60 and 120\n"
                                                            << log;
    for (const Copy& c : m_copies) {
        std::cout << c.name << ": gaps between bytes";
        for (const long long gap : gaps_ms(c.commands)) std::cout << " " << gap;
        std::cout << " ms\n";
        ASSERT_EQ(c.commands.size(), shown.commands.size()) << c.name;
        for (std::size_t i = 0; i < c.commands.size(); ++i)
            EXPECT_EQ(hex_of(c.commands[i]), hex_of(shown.commands[i])) << c.name << " byte " << i;
        const auto gaps = gaps_ms(c.commands);
        for (std::size_t i = 0; i < gaps.size(); ++i)
            EXPECT_NEAR(gaps[i], shown_gaps[i], kToleranceMs) << c.name << " before byte " << i + 1;

        EXPECT_EQ(without_timestamps(c.last3min()), without_timestamps(log)) << c.name;
        EXPECT_EQ(read_file(c.site->program("dog.ini")), read_file(shown.site->program("dog.ini")))
            << c.name;
        // The lines' times, to the whole second they were written in: a coarse check that
        // the save and each line came as many seconds apart; the board's times are the fine one.
        const auto times = log_gaps_s(c.last3min());
        const auto shown_times = log_gaps_s(log);
        ASSERT_EQ(times.size(), shown_times.size()) << c.name;
        for (std::size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], shown_times[i], 1) << c.name << " log time " << i + 1;
    }
}

// The program stopped for longer than its wait (as a busy or suspended machine stops it), and
// the window restored meanwhile: when it runs again, a late timer event and the restore meet.
// Whichever comes first, the late tick must run and the feeding go on, or the board resets a
// healthy PC. (Here Qt hands over the timer event first; the order where the restore comes
// first is pinned down on the fake clock, IdleTick.AWaitAlreadyOverWhenCut...)
TEST_F(IdleEquivalence, AStallPastTheWaitThenARestoreKeepsFeeding) {
    if (const std::string why = m_desktop.start(m_temp.path()); !why.empty()) {
        if (why.find("not installed") != std::string::npos) GTEST_SKIP() << why;
        FAIL() << why;
    }
    Copy& c = add_copy("stalled", m_desktop.screen(), 5);
    const auto feed = [&](std::chrono::seconds within) {
        return c.board->wait_for_line({"\"event\":\"command\"", "\"hex\":\"30\""}, within);
    };
    ASSERT_TRUE(feed(20s)) << "no start-up feed\n" << c.err();
    c.window = m_desktop.window_of(c.supervisor->pid(), 15s);
    ASSERT_FALSE(c.window.empty()) << read_file(m_desktop.wm_err()) << c.err();
    for (int round = 0; round < 2; ++round) {
        m_desktop.minimise(c.window);
        ASSERT_TRUE(m_desktop.reaches_state(c.window, "Iconic"));
        // A feed planned while minimised: the wait after it is five ticks long.
        ASSERT_TRUE(feed(15s)) << c.err();
        ASSERT_TRUE(feed(15s)) << c.err();
        std::this_thread::sleep_for(1500ms);  // the send's last second, then the wait begins
        ::kill(c.supervisor->pid(), SIGSTOP);
        std::this_thread::sleep_for(8s);
        m_desktop.restore(c.window);
        std::this_thread::sleep_for(1s);
        ::kill(c.supervisor->pid(), SIGCONT);
        for (int n = 0; n < 3; ++n)
            ASSERT_TRUE(feed(15s)) << "round " << round << ": feeding stopped after the stall\n"
                                   << c.err();
    }
}

}  // namespace
}  // namespace vudizoda::testing
