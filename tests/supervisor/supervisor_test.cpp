// The supervisor with no window, in fake time: its tick timer is a fake that the test runs out
// by moving the fake clock to the moment it is due, as the event loop would. No Qt, so these
// run under Wine too.
#include "supervisor/supervisor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <regex>
#include <stdexcept>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "base/ansi_text.h"
#include "fake_world.h"
#include "log/message_lines.h"
#include "read_file.h"
#include "supervisor_probe.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

namespace fs = std::filesystem;

std::string hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// What happened, in order: the box replaced, a paint, a wait, bytes to the board.
using Timeline = std::vector<std::string>;

class RecordingView final : public SupervisorView {
public:
    explicit RecordingView(Timeline& timeline) : m_timeline(timeline) {}

    void message_appended(const std::string& piece) override { box += piece; }
    void message_replaced(const std::string& text) override {
        box = text;
        m_timeline.push_back("text " + text);
    }
    void paint_now() override { m_timeline.push_back("paint"); }
    bool watched() const override { return is_watched; }
    void show_clock(const LocalTime&) override { ++clocks_shown; }
    void show_countdown(int seconds_left) override { countdowns.push_back(seconds_left); }
    void show_graphics(const std::vector<std::string>& entries) override { graphics = entries; }
    void show_ports(const std::vector<std::string>& entries, const std::string& chosen) override {
        ports = entries;
        chosen_port = chosen;
    }
    void show_last_reset(const std::string& line) override { last_resets.push_back(line); }

    bool is_watched = false;
    std::vector<std::string> last_resets;
    std::string box;  // the message box as it was shown
    std::vector<int> countdowns;
    int clocks_shown = 0;
    std::vector<std::string> graphics;
    std::vector<std::string> ports;
    std::string chosen_port;

private:
    Timeline& m_timeline;
};

// Remembers how it was started; running out is the test's move.
class FakeTickTimer final : public TickTimer {
public:
    explicit FakeTickTimer(const FakeClock& clock) : m_clock(clock) {}
    void start(int ms) override {
        starts.push_back(ms);
        running = true;
        due_ms = m_clock.steady_ms() + ms;
    }
    void stop() override { running = false; }
    bool active() const override { return running; }

    std::vector<int> starts;  // every interval it was started with, in order
    bool running = false;
    long long due_ms = 0;

private:
    const FakeClock& m_clock;
};

// Bytes as the board got them, with the tick count they went out at.
struct Sent {
    std::int32_t uptime;
    std::string bytes;
    bool operator==(const Sent&) const = default;
};
void PrintTo(const Sent& s, std::ostream* out) { *out << s.uptime << ": " << hex(s.bytes); }

// The supervisor over the fake world, its dog.ini and task.txt in the world's program folder.
class SupervisorRun {
public:
    explicit SupervisorRun(const std::optional<Settings>& dog_ini = std::nullopt) {
        if (dog_ini)
            std::ofstream(folder() / "dog.ini", std::ios::binary) << encode_settings(*dog_ini);
        world.serial.on_write = [this](std::string_view bytes) {
            timeline.push_back("byte " + hex(bytes));
            sent.push_back({sup.uptime_seconds(), std::string(bytes)});
            if (bytes == "\x20") reset_logs_at_reset = reset_logs();
        };
        world.sleeper.on_sleep = [this](int ms) {
            timeline.push_back("wait " + std::to_string(ms));
        };
    }

    void boot() {
        sup.load_settings();
        sup.start({});
    }
    // The timer runs out: fake time moves on to the moment it was due, and the supervisor hears.
    void run_out() {
        if (!timer.running) throw std::logic_error("the tick timer is not running");
        world.clock.advance_ms(std::max(0LL, timer.due_ms - world.clock.steady_ms()));
        sup.tick_wait_over();
    }
    void run_until_uptime(std::int32_t uptime) {
        while (sup.uptime_seconds() < uptime) run_out();
    }

    fs::path folder() const { return world.folder.path(); }
    fs::path machine_dir() const { return folder() / "log" / "PC1"; }
    // The files of one kind in the machine folder, oldest first (their names hold the time).
    std::vector<fs::path> log_files(const std::string& prefix) const {
        std::vector<fs::path> out;
        if (!fs::exists(machine_dir())) return out;
        for (const std::string& name : names_in(machine_dir()))
            if (name.rfind(prefix, 0) == 0) out.push_back(machine_dir() / name);
        return out;
    }
    // A log file as text: the files hold the 8-bit code page.
    static std::string read_log(const fs::path& p) { return from_ansi(read_file(p)); }
    std::vector<std::string> reset_logs() const {
        std::vector<std::string> out;
        for (const fs::path& p : log_files("rst")) out.push_back(read_log(p));
        return out;
    }
    std::vector<std::uint8_t> bytes() const { return world.serial.bytes(); }
    // Reset bytes sent so far.
    long resets() const {
        return std::count_if(sent.begin(), sent.end(), [](const Sent& x) { return x.bytes == "\x20"; });
    }
    // Where a cycle's lines end up: the first reset log once there was a reset, else the box.
    std::string reset_log_or_box() const { return resets() ? reset_logs().at(0) : sup.text(); }

    FakeWorld world;
    Timeline timeline;
    std::vector<Sent> sent;
    std::vector<std::string> reset_logs_at_reset;
    RecordingView view{timeline};
    FakeTickTimer timer{world.clock};
    Supervisor sup{world.seams(), view, timer, (world.folder.path() / "task.txt").string()};
};

Settings every_minute() {
    Settings s;
    s.feed_interval = 60;
    return s;
}

const std::string kStartLine = "开始记录log... 01-01-2018 08:30:47\r\n";

TEST(SupervisorStart, SavesTheIntervalFeedsOnceAndPlansTheFirstWait) {
    const struct {
        const char* name;
        std::optional<std::int16_t> in_dog_ini;  // nothing: no dog.ini at all
        std::int16_t interval;
        int first_wait_ms;  // nobody watches: the wait runs to the first tick that does more
    } cases[] = {
        {"no dog.ini", std::nullopt, 60, 60'000},
        {"an interval never offered", 7, 60, 60'000},
        {"five seconds", 5, 5, 5'000},
        {"three minutes", 180, 180, 180'000},
        {"five minutes: the three-minute log comes first", 300, 300, 180'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Settings> ini;
        if (c.in_dog_ini) {
            ini = Settings{};
            ini->feed_interval = *c.in_dog_ini;
        }
        SupervisorRun run(ini);
        run.boot();

        const fs::path dog_ini = run.folder() / "dog.ini";
        ASSERT_TRUE(fs::exists(dog_ini));
        EXPECT_EQ(fs::file_size(dog_ini), kRecordSize * kRecordCount);
        EXPECT_EQ(read_settings_file(dog_ini.string())->settings.feed_interval, c.interval);
        EXPECT_EQ(run.sup.feed_interval(), c.interval);

        EXPECT_EQ(run.sent, (std::vector<Sent>{{0, "\x30"}}));
        EXPECT_EQ(run.world.serial.writes.at(0).port, 3);
        EXPECT_FALSE(run.world.serial.is_open());
        EXPECT_EQ(run.sup.text(), kStartLine);
        EXPECT_EQ(run.view.box, run.sup.text());
        EXPECT_TRUE(fs::is_directory(run.folder() / "log"));

        EXPECT_EQ(run.view.ports, (std::vector<std::string>{"3"}));
        EXPECT_EQ(run.view.chosen_port, "3");
        EXPECT_EQ(run.view.graphics, (std::vector<std::string>{"00 : Card A", "01 : Card B"}));
        EXPECT_EQ(run.sup.graphics_baseline(), 2);
        ASSERT_FALSE(run.view.countdowns.empty());
        EXPECT_EQ(run.view.countdowns.back(), c.interval);

        EXPECT_TRUE(run.timer.running);
        EXPECT_EQ(run.timer.starts, (std::vector<int>{c.first_wait_ms}));
    }
}

// The idle wait and the one-second tick a watched box needs give the same cycle.
TEST(SupervisorFeedCycle, SelfTestsThenEachCheckOnThenTheFeedWhetherWatchedOrNot) {
    for (const bool watched : {false, true}) {
        SCOPED_TRACE(watched ? "watched" : "nobody watches");
        Settings s = every_minute();
        s.server_check = 1;
        s.server_address = "10.1.2.3";
        s.graphics_check = 1;
        s.process_check = 1;
        s.process_name = "app";
        SupervisorRun run(s);
        run.view.is_watched = watched;
        run.boot();
        run.run_until_uptime(60);

        // Start-up took 2 s of fake time, each tick 1 s: the 60th tick is at 08:31:47.
        EXPECT_EQ(run.sup.text(), kStartLine +
                                      "内存测试/Memory test OK...\r\n"
                                      "磁盘测试/Disk test OK...\r\n"
                                      "0[ip success]  ping 10.1.2.3\r\n"
                                      "服务器连接正常/Server connection OK...\r\n"
                                      "显卡数目正常/graphics card OK...\r\n"
                                      "进程运作正常/process OK!...\r\n"
                                      "发出喂狗指令/feed dog command... 01-01-2018 08:31:47\n\r\n\r"
                                      "喂狗成功/Feed dog Successful 01-01-2018 08:31:49\r\n");
        EXPECT_EQ(run.view.box, run.sup.text());
        EXPECT_EQ(run.sent, (std::vector<Sent>{{0, "\x30"}, {60, "\x30"}}));
        EXPECT_EQ(run.world.icmp.sent, (std::vector<std::uint32_t>{0x0302010Au}));
        EXPECT_EQ(run.world.process.asked, (std::vector<std::string>{"app"}));
        EXPECT_EQ(run.sup.uptime_seconds(), 60);
        EXPECT_EQ(run.sup.seconds_since_feed(), 0);
        EXPECT_EQ(fs::file_size(run.folder() / "disk.tmp"), 10240u);

        // The next minute counts from the feed.
        run.run_until_uptime(120);
        EXPECT_EQ(run.sent.back(), (Sent{120, "\x30"}));
        EXPECT_EQ(run.sup.seconds_since_feed(), 0);
        EXPECT_TRUE(run.world.messages.shown.empty());

        if (watched) {
            EXPECT_EQ(run.timer.starts, std::vector<int>(121, 1000));
            // 60 from start-up, then the seconds left after each tick.
            std::vector<int> countdown;
            for (int left = 59; left >= 0; --left) countdown.push_back(left);
            ASSERT_GE(run.view.countdowns.size(), 120u);
            EXPECT_EQ(
                std::vector<int>(run.view.countdowns.end() - 120, run.view.countdowns.end() - 60),
                countdown);
            EXPECT_EQ(run.view.countdowns.back(), 0);
            EXPECT_EQ(run.view.clocks_shown, 120);
        } else {
            EXPECT_EQ(run.timer.starts, (std::vector<int>{60'000, 60'000, 60'000}));
            EXPECT_EQ(run.view.clocks_shown, 0);  // nobody would see them
        }
    }
}

const std::string kServerCountdown =
    "服务器连接失败，5秒后重启(Server connection failed,reset 5 sec later)... ";
const std::string kGraphicsCountdown = "显卡丢失/Graphics card lost! reset 5 sec later... ";
const std::string kProcessCountdown =
    "进程丢失或无响应，5秒后重启/process lost!reset 5 sec later... ";

TEST(SupervisorReset, AFailedCheckLogsCountsDownThenResetsAndStillFeeds) {
    const struct {
        const char* name;
        std::function<void(Settings&)> switch_on;
        std::function<void(FakeWorld&)> fail;  // after start-up counted the adapters
        std::string lines_before_failure;      // after the self-tests
        std::string failed_line;
        std::string countdown;
        bool second_save;  // the reset log is written again after the countdown
    } cases[] = {
        {"server",
         [](Settings& s) {
             s.server_check = 1;
             s.server_address = "10.1.2.3";
         },
         [](FakeWorld& w) { w.icmp.status = 11010; }, "11010[ip req timed out]  ping 10.1.2.3\r\n",
         "服务器连接失败，准备重启/Server connection failed, ready to reset", kServerCountdown,
         false},
        {"graphics", [](Settings& s) { s.graphics_check = 1; },
         [](FakeWorld& w) { w.graphics.names = std::vector<std::string>{"Card B"}; }, "",
         "显卡丢失，准备重启/Graphics card lost! ready to reset", kGraphicsCountdown, false},
        {"process",
         [](Settings& s) {
             s.process_check = 1;
             s.process_name = "gone";
         },
         [](FakeWorld& w) { w.process.alive = false; }, "",
         "进程丢失，准备重启/process lost! ready to reset", kProcessCountdown, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = every_minute();
        c.switch_on(s);
        SupervisorRun run(s);
        run.boot();
        c.fail(run.world);
        run.run_out();

        // The box was emptied into the reset log first; then one second for each number, the
        // box painted as it changes, and the reset command last.
        const std::string& cd = c.countdown;
        Timeline expected = {"text "};
        for (const char* left : {"5", "4", "3", "2", "1", "0\r\n"})
            expected.insert(expected.end(), {"wait 1000", "text " + cd + left, "paint"});
        if (c.second_save) expected.push_back("text ");
        expected.insert(expected.end(), {"wait 1000", "wait 1000", "byte 20"});
        const auto first = std::find(run.timeline.begin(), run.timeline.end(), "text ");
        const auto size = static_cast<std::ptrdiff_t>(expected.size());
        ASSERT_GE(run.timeline.end() - first, size);
        EXPECT_EQ(Timeline(first, first + size), expected);

        const std::string reset_log = "save log time:01-01-201808:31:47\r\n\r\n" + kStartLine +
                                      "内存测试/Memory test OK...\r\n"
                                      "磁盘测试/Disk test OK...\r\n" +
                                      c.lines_before_failure + c.failed_line + "\r\n";
        std::vector<std::string> logs = {reset_log};
        if (c.second_save)
            logs.push_back("save log time:01-01-201808:31:53\r\n\r\n" + cd + "0\r\n\r\n");
        EXPECT_EQ(run.reset_logs_at_reset, logs);
        EXPECT_EQ(run.reset_logs(), logs);

        // The board resets the PC in its own time; until then feeding goes on.
        EXPECT_EQ(run.bytes(), (std::vector<std::uint8_t>{0x30, 0x20, 0x30}));
        EXPECT_EQ(run.sup.seconds_since_feed(), 0);
        EXPECT_NE(run.sup.text().find("喂狗成功/Feed dog Successful "), std::string::npos);
    }
}

// One supervisor per board: a port another supervisor has locked is neither opened nor fed;
// when it is the only board, this one says which and ends with status 0. Another free board
// is fed and locked instead.
TEST(SupervisorStart, ABoardAnotherSupervisorFeedsIsLeftAlone) {
    {
        SupervisorRun run(every_minute());
        run.world.port_locks.held = {3};
        try {
            run.boot();
            FAIL() << "the start went on";
        } catch (const ProgramEnded& e) {
            EXPECT_EQ(e.status, 0);
        }
        ASSERT_EQ(run.world.messages.shown.size(), 1u);
        EXPECT_EQ(run.world.messages.shown[0].find("The board on port 3 (com3) is fed by another"),
                  run.world.messages.shown[0].find("The board"));
        EXPECT_TRUE(run.world.serial.writes.empty());
        EXPECT_TRUE(run.world.serial.events.empty()) << "port 3 was touched";
    }
    SupervisorRun run(every_minute());
    run.world.serial.present = {3, 5};
    run.world.port_locks.held = {5};
    run.boot();
    EXPECT_EQ(run.view.chosen_port, "3");
    EXPECT_EQ(run.world.port_locks.taken, std::set<int>{3});
    EXPECT_EQ(run.sent, (std::vector<Sent>{{0, "\x30"}}));
}

// What a crash left behind is cleared at start: the file module's own old temporaries, and
// nothing else (a fresh one may be another computer's write under way on a shared folder).
TEST(SupervisorStart, OldTemporariesOfOursAreRemovedAndAnythingElseStays) {
    SupervisorRun run(every_minute());
    const auto put = [&](const fs::path& p, std::chrono::minutes age) {
        fs::create_directories(p.parent_path());
        std::ofstream(p) << "x";
        fs::last_write_time(p, fs::file_time_type::clock::now() - age);
    };
    const fs::path old_ini = run.folder() / "dog.ini.4242.1.tmp";
    const fs::path old_log = run.machine_dir() / "last3min.log.4242.7.tmp";
    const fs::path fresh = run.folder() / "task.txt.4243.1.tmp";
    const fs::path other = run.folder() / "notes.tmp";
    put(old_ini, std::chrono::minutes(30));
    put(old_log, std::chrono::minutes(30));
    put(fresh, std::chrono::minutes(1));
    put(other, std::chrono::minutes(30));
    run.boot();
    EXPECT_FALSE(fs::exists(old_ini));
    EXPECT_FALSE(fs::exists(old_log));
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::exists(other));
}

// A damaged dog.ini is said once at start, naming what was mended, and is then written
// whole again.
TEST(SupervisorStart, ADamagedDogIniIsSaidOnceWithWhatIsUsed) {
    SupervisorRun run;
    std::string bytes = encode_settings(every_minute());
    bytes[4 * 256] = '\x07';  // Check3 (record 5) holds 7
    bytes.resize(2000);       // and the file is short
    std::ofstream(run.folder() / "dog.ini", std::ios::binary) << bytes;
    run.boot();
    EXPECT_NE(run.sup.text().find("dog.ini holds 2000 of 2560 bytes; the rest is read as 0\r\n"),
              std::string::npos)
        << run.sup.text();
    EXPECT_NE(run.sup.text().find("dog.ini Check3 holds 7; read as 0 (off)\r\n"),
              std::string::npos);
    EXPECT_EQ(fs::file_size(run.folder() / "dog.ini"), 2560u);
}

// Fewer false resets: a server that drops one echo in a row of three is no reason to reset.
TEST(SupervisorGuard, ThreeInARowSurvivesTwoLostEchoesAndResetsOnTheThird) {
    Settings s = every_minute();
    s.server_check = 1;
    s.server_address = "10.1.2.3";
    SupervisorRun run(s);
    std::ofstream(run.folder() / "vudizoda.conf") << "# the admin's\nfailures_before_reset = 3\n";
    run.boot();
    run.world.icmp.status = 11010;
    run.run_until_uptime(120);  // two lost
    EXPECT_EQ(run.resets(), 0);
    EXPECT_NE(run.sup.text().find("连续失败/failed in a row: server 2 of 3\r\n"), std::string::npos)
        << run.sup.text();
    run.world.icmp.status = 0;
    run.run_until_uptime(180);  // an answer starts the count again
    run.world.icmp.status = 11010;
    run.run_until_uptime(300);
    EXPECT_EQ(run.resets(), 0);
    run.run_until_uptime(360);  // the third in a row
    EXPECT_EQ(run.resets(), 1);
    EXPECT_EQ(run.reset_logs().size(), 1u);
}

// The value of one sample line in the metrics file, its folder label left out of series.
std::optional<long long> sample(std::string text, const std::string& series) {
    text = std::regex_replace(text, std::regex(R"(folder="(?:[^"\\]|\\.)*",?)"), "");
    text = std::regex_replace(text, std::regex(R"(\{\} )"), " ");
    const auto at = text.find("\n" + series + " ");
    if (at == std::string::npos) return std::nullopt;
    return std::stoll(text.substr(at + series.size() + 2));
}

// Several servers: the check passes while any answers, by echo or by TCP handshake, and
// fails only when none does, the reset log naming each and the metrics giving each status.
TEST(SupervisorGuard, SeveralServersResetOnlyWhenNoneAnswers) {
    const struct {
        const char* name;
        std::int32_t text3_status;
        std::set<int> open_ports;
        bool resets;
        std::vector<std::string> lines;
        std::vector<std::pair<const char*, long long>> statuses;  // each server's metric
    } cases[] = {
        {"the first down, a name that answers the echo", 11010, {}, false,
         {"11010[ip req timed out]  ping 10.1.2.3", "0[ip success]  ping gateway",
          "10061[tcp refused]  tcp 10.9.9.9:5432", "11001[host not found]  ping nowhere"},
         {{"10.1.2.3", 11010}, {"gateway", 0}, {"10.9.9.9:5432", 10061}, {"nowhere", 11001}}},
        {"only the database's port answers", 11010, {5432}, false,
         {"0[tcp connected]  tcp 10.9.9.9:5432"}, {{"10.9.9.9:5432", 0}}},
        {"none answers", 11010, {}, true, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = every_minute();
        s.server_check = 1;
        s.server_address = "10.1.2.3";
        SupervisorRun run(s);
        std::ofstream(run.folder() / "vudizoda.conf")
            << "servers = gateway 10.9.9.9:5432 nowhere\n";
        run.world.net.names = {{"gateway", 0x0101A8C0u}};
        run.world.net.open_ports = c.open_ports;
        const fs::path dir = run.folder() / "metrics";
        fs::create_directories(dir);
        run.sup.set_metrics_dir(dir.string());
        run.boot();
        // The echo to Text3 fails; the echo to gateway answers unless all are to fail.
        run.world.icmp.status = 11010;
        if (!c.resets && c.open_ports.empty()) {
            run.world.icmp.on_echo = [](std::uint32_t to) { return to == 0x0101A8C0u ? 0 : 11010; };
        }
        run.run_until_uptime(60);
        const bool reset = run.resets() > 0;
        EXPECT_EQ(reset, c.resets) << run.sup.text();
        const std::string text = run.reset_log_or_box();
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line << "\n" << text;
        if (reset) {
            EXPECT_NE(text.find("ping 10.1.2.3"), std::string::npos);
            EXPECT_NE(text.find("tcp 10.9.9.9:5432"), std::string::npos);
        }
        // Each server's own status, beside Text3's echo status as before.
        const std::string prom = read_file(dir / metrics_file_name(run.folder().string()));
        for (const auto& [server, status] : c.statuses)
            EXPECT_EQ(sample(prom, std::string("vudizoda_server_status{server=\"") + server + "\"}"),
                      status)
                << server << "\n" << prom;
        EXPECT_EQ(sample(prom, "vudizoda_server_echo_status"), 11010);
    }
}

#ifndef _WIN32
// The administrator's own check: 0 passes; a failure runs the repair with its status, and a
// repair that says 0 means no reset; otherwise the reset log holds the check's last output.
TEST(SupervisorGuard, YourOwnCheckAndItsRepair) {
    const struct {
        const char* name;
        const char* check;   // the script's body
        const char* repair;  // nullptr: none
        bool resets;
        std::vector<std::string> lines;  // in the box, or the reset log when it reset
    } cases[] = {
        {"passes", "exit 0\n", nullptr, false, {"0[exit status]  check ./check.sh", "自定义检查正常/custom check OK..."}},
        {"fails, repaired", "echo db down; exit 3\n", "echo \"$1\" > repaired; exit 0\n", false,
         {"3[exit status]  check ./check.sh", "db down", "0[repair]  ./repair.sh 3",
          "已修复，不重启/repaired, no reset: custom"}},
        {"fails, the repair fails too", "echo db down; exit 3\n", "exit 1\n", true,
         {"db down", "1[repair]  ./repair.sh 3", "自定义检查失败，准备重启/custom check failed, ready to reset"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SupervisorRun run(every_minute());
        const auto script = [&](const char* name, const char* body) {
            std::ofstream(run.folder() / name) << "#!/bin/sh\n" << body;
            fs::permissions(run.folder() / name, fs::perms::owner_all);
        };
        script("check.sh", c.check);
        std::string conf = "check_command = ./check.sh\n";
        if (c.repair) {
            script("repair.sh", c.repair);
            conf += "repair_command = ./repair.sh\n";
        }
        std::ofstream(run.folder() / "vudizoda.conf") << conf;
        fs::permissions(run.folder() / "vudizoda.conf",
                        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                            fs::perms::others_read);
        run.boot();
        run.run_until_uptime(60);
        const bool reset = run.resets() > 0;
        EXPECT_EQ(reset, c.resets) << run.sup.text();
        const std::string text = run.reset_log_or_box();
        for (const std::string& line : c.lines)
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line << "\n" << text;
        if (c.repair && !c.resets) {
            EXPECT_EQ(read_file(run.folder() / "repaired"), "3\n");
        }
    }
}

// A limit that fitted the 180 s interval is too long for 60 s: the cycle uses what fits and
// says so once; the box is quiet again once it fits.
TEST(SupervisorGuard, ACommandLimitTooLongForTheIntervalIsShortenedAndSaidOnce) {
    Settings s = every_minute();
    s.feed_interval = 180;
    SupervisorRun run(s);
    std::ofstream(run.folder() / "vudizoda.conf") << "check_command = true\ncheck_timeout = 60\n";
    fs::permissions(run.folder() / "vudizoda.conf", fs::perms::owner_read | fs::perms::owner_write);
    run.boot();
    const std::string said = "命令时限缩短/command limit shortened: check_timeout 60 s: with the 60 s "
                             "feed interval";
    run.run_until_uptime(180);
    EXPECT_EQ(run.sup.text().find(said), std::string::npos) << run.sup.text();
    run.sup.choose_interval(60);
    run.run_until_uptime(run.sup.uptime_seconds() + 120);
    const std::string box = run.sup.text();
    const auto at = box.find(said);
    ASSERT_NE(at, std::string::npos) << box;
    EXPECT_EQ(at, box.rfind(said)) << "said more than once";
    EXPECT_NE(box.find("at most 52 s fits, with a second to spare, 52 s used，继续喂狗/feeding goes on\r\n", at),
              std::string::npos)
        << box;
}
#endif

// A budget of two a day and a server that stays down: two resets, then a warning once and
// feeding; the next day has room again.
TEST(SupervisorGuard, ASpentBudgetWarnsOnceFeedsOnAndHasRoomAgainADayLater) {
    Settings s = every_minute();
    s.server_check = 1;
    s.server_address = "10.1.2.3";
    SupervisorRun run(s);
    std::ofstream(run.folder() / "vudizoda.conf") << "reset_budget_per_day = 2\n";
    fs::create_directories(run.folder() / "metrics");
    run.sup.set_metrics_dir((run.folder() / "metrics").string());
    run.boot();
    run.world.icmp.status = 11010;
    run.run_until_uptime(300);
    EXPECT_EQ(run.resets(), 2);
    const std::string spent = "复位次数已用完/reset budget spent: 2 resets in 24 hours";
    const std::string box = run.sup.text();
    EXPECT_NE(box.find(spent), std::string::npos) << box;
    EXPECT_EQ(box.find(spent), box.rfind(spent)) << "said more than once";
    EXPECT_EQ(run.sent.back().bytes, "\x30");  // and fed
    EXPECT_EQ(run.reset_logs().size(), 2u);
    const std::string prom =
        read_file(run.folder() / "metrics" / metrics_file_name(run.folder().string()));
    EXPECT_NE(prom.find("\nvudizoda_reset_budget_exhausted{folder="), std::string::npos);
    EXPECT_NE(prom.find("} 1\n", prom.find("\nvudizoda_reset_budget_exhausted{")),
              std::string::npos);

    run.world.clock.advance_ms(24LL * 3600 * 1000);
    run.run_out();
    run.run_until_uptime(run.sup.uptime_seconds() + 60);
    EXPECT_GT(run.resets(), 2);  // the day after has room again
}

TEST(SupervisorLogs, ThreeMinuteAndHourlyLogsOnTheirTicksWhileTheTimerSleeps) {
    SupervisorRun run;
    run.boot();
    run.run_until_uptime(180);
    EXPECT_EQ(run.sup.uptime_seconds(), 180);  // the wait woke on that very tick
    const std::string last3min = run.read_log(run.machine_dir() / "last3min.log");
    EXPECT_EQ(last3min.rfind("save log time:01-01-201808:33:51\r\n\r\n" + kStartLine, 0), 0u);
    EXPECT_TRUE(run.log_files("log").empty());
    EXPECT_EQ(run.sup.text().rfind(kStartLine, 0), 0u);  // a three-minute save keeps the box

    run.run_until_uptime(3600);
    EXPECT_EQ(run.sup.uptime_seconds(), 3600);
    // 59 feeds of 2 s each so far: the 3600th tick is at 09:32:45.
    const auto hourly = run.log_files("log");
    ASSERT_EQ(hourly.size(), 1u);
    EXPECT_EQ(hourly[0].filename().string(), "log01-01-2018-09-32-45.log");
    const std::string saved = run.read_log(hourly[0]);
    EXPECT_EQ(saved.rfind("save log time:01-01-2018 09:32:45\r\n\r\n" + kStartLine, 0), 0u);
    EXPECT_NE(saved.find("喂狗成功/Feed dog Successful 01-01-2018 09:31:45\r\n"),
              std::string::npos);
    // The box holds the save mark, then only what came after it on that tick: the feed.
    const std::string mark = "save log time:01-01-2018 09:32:45\r\n";
    EXPECT_EQ(run.sup.text().rfind(mark + "内存测试/Memory test OK...\r\n", 0), 0u);
    EXPECT_EQ(run.view.box, run.sup.text());
    // The three-minute log of the same tick came after the hourly one emptied the box.
    EXPECT_EQ(run.read_log(run.machine_dir() / "last3min.log"),
              "save log time:01-01-201809:32:45\r\n\r\n" + mark + "\r\n");
}

// Someone starts watching, or a setting the wait was planned on changes: the wait is cut. One
// already over (its timer event late) runs its tick at once.
TEST(SupervisorIdleWait, ACutWaitCountsWhatWasWaitedAndTickingGoesOnAsEver) {
    const struct {
        const char* name;
        long long into_wait_ms;  // of the first 60 s wait
        bool watched;
        std::int32_t uptime;  // after the cut
        int next_start_ms;
    } cases[] = {
        {"twenty and a half seconds in", 20'500, false, 20, 500},
        {"a millisecond before it is due", 59'999, false, 59, 1},
        {"due, its timer event not come yet", 60'000, false, 60, 1000},
        {"five seconds overdue", 65'000, false, 60, 1000},
        {"five seconds overdue, and now watched", 65'000, true, 60, 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SupervisorRun run;
        run.boot();
        ASSERT_EQ(run.timer.starts, (std::vector<int>{60'000}));
        run.world.clock.advance_ms(c.into_wait_ms);
        run.view.is_watched = c.watched;
        run.sup.cut_tick_wait();

        EXPECT_EQ(run.sup.uptime_seconds(), c.uptime);
        ASSERT_TRUE(run.timer.running);
        EXPECT_EQ(run.timer.starts.back(), c.next_start_ms);
        EXPECT_GT(run.timer.due_ms, run.world.clock.steady_ms());

        run.view.is_watched = false;
        run.run_until_uptime(180);
        for (const int ms : run.timer.starts) EXPECT_GT(ms, 0);
        // Every feed on its minute of ticks, as the one-second tick would have it.
        EXPECT_EQ(run.sent,
                  (std::vector<Sent>{{0, "\x30"}, {60, "\x30"}, {120, "\x30"}, {180, "\x30"}}));
    }
}

// Monday; the clock starts at 08:30:45, so a power-off at 08:32 falls within these minutes.
const std::string kOffTodayOnTomorrow =
    "2,1,\"08:32-\xC7\xBF\xB9\xD8\"\r\n"   // 强关
    "3,1,\"07:00-\xBF\xAA\xBB\xFA\"\r\n";  // 开机
// The timed power-off: 0x01, then the minutes off as ten digits.
const std::string kPowerOff1348 = std::string(1, '\x01') + "0000001348";
const std::string kOffTomorrowOnly = "3,1,\"08:31-\xC7\xBF\xB9\xD8\"\r\n";

TEST(SupervisorSchedule, APowerOffGoesToTheBoardOnItsOwnDayAndMinuteOnly) {
    const struct {
        const char* name;
        bool schedule_on;
        std::string task;
        std::vector<std::string> commands;  // what went to the board besides feeds
    } cases[] = {
        {"tomorrow's power-off at this time of day", true, kOffTomorrowOnly, {}},
        {"today's power-off, the schedule switched off", false, kOffTodayOnTomorrow, {}},
        // The run before 08:32 worked out the minutes until tomorrow's 07:00.
        {"today's power-off", true, kOffTodayOnTomorrow, {kPowerOff1348}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = every_minute();
        s.schedule_check = c.schedule_on ? 1 : 0;
        SupervisorRun run(s);
        std::ofstream(run.folder() / "task.txt", std::ios::binary) << c.task;
        run.boot();
        run.run_until_uptime(180);
        ASSERT_GE(run.world.clock.now().minute, 33);

        std::vector<std::string> commands;
        for (const auto& w : run.world.serial.writes) {
            EXPECT_EQ(w.port, 3);
            if (w.bytes != "\x30") commands.push_back(w.bytes);
        }
        EXPECT_EQ(commands, c.commands);
        EXPECT_EQ(run.sup.schedule().last_run().has_value(), c.schedule_on);
        EXPECT_EQ(run.sent.back(), (Sent{180, "\x30"}));  // and feeding went on
    }
}

// A reset asked for in one run is said at the next start, exactly once; a quit after it was
// outlived, or a planned restart, is never called a reset by this program.
TEST(LastReset, SaidOnceAtTheNextStartAndOnlyForAFailureTheRunEndedIn) {
    const std::string server_line =
        "上次由本程序重启：服务器连接失败/Last reset by this program: server connection failed, "
        "2018-01-01 08:31:47, rst01-01-2018-08-31-47.log";
    const struct {
        const char* name;
        bool run_on;   // the first run feeds on after the reset (the board did not reset)
        bool planned;  // the schedule restarted the PC instead
        bool said;
    } cases[] = {
        {"the server check had the PC reset", false, false, true},
        {"fed on after the reset, then quit", true, false, false},
        {"a planned restart", false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s = every_minute();
        s.server_check = 1;
        s.server_address = "10.1.2.3";
        SupervisorRun run(s);
        run.boot();
        if (c.planned) {
            SupervisorProbe::planned_restart(run.sup);
        } else {
            run.world.icmp.status = 11010;
            run.run_until_uptime(60);
            run.world.icmp.status = 0;
            if (c.run_on) run.run_until_uptime(120);
        }
        for (int start = 0; start < 2; ++start) {
            RecordingView view{run.timeline};
            FakeTickTimer timer{run.world.clock};
            Supervisor next{run.world.seams(), view, timer, (run.folder() / "task.txt").string()};
            next.load_settings();
            next.start({});
            const bool said = c.said && start == 0;
            EXPECT_EQ(next.text().rfind(server_line + "\r\n", 0) == 0, said) << next.text();
            EXPECT_EQ(view.last_resets,
                      said ? std::vector<std::string>{server_line} : std::vector<std::string>{});
        }
    }
}

TEST(LastReset, InTraditionalChineseWithLanguageThree) {
    ResetRecord record;
    record.cause = "graphics";
    record.time = "2026-12-13 22:04:10";
    record.file_name = "rst12-13-2026-22-04-10.log";
    EXPECT_EQ(last_reset_line(record, 3),
              "上次由本程式重啟：顯示卡遺失/Last reset by this program: graphics card lost, "
              "2026-12-13 22:04:10, rst12-13-2026-22-04-10.log");
}

// The records file is read back as written, a damaged line skipped, and a crowded history
// keeps its newest records.
TEST(ResetRecordsFile, ReadsBackWhatItWroteSkipsDamageAndKeepsTheNewest) {
    TempFolder folder;
    ResetRecords records(folder.path().string());
    ASSERT_TRUE(records.load());
    EXPECT_EQ(records.newest(), nullptr);
    ASSERT_TRUE(
        records.add({1, "2026-12-13 22:04:10", "server", "rst.log", ResetRecord::State::unseen}));
    ASSERT_TRUE(
        records.add({2, "2026-12-13 23:00:00", "schedule", "", ResetRecord::State::planned}));
    {
        std::ofstream(folder.path() / "resets.txt", std::ios::app | std::ios::binary)
            << "not\ta record\n3\tx\tdisk\tf\tno-such-state\n";
    }
    ResetRecords again(folder.path().string());
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.all(), records.all());
    EXPECT_EQ(again.failures_by_cause(), (std::map<std::string, long long>{{"server", 1}}));
    EXPECT_EQ(again.newest_failure()->cause, "server");

    for (long long i = 0; i < static_cast<long long>(ResetRecords::kKept); ++i)
        ASSERT_TRUE(again.add({100 + i, "t", "disk", "f", ResetRecord::State::shown}));
    ResetRecords last(folder.path().string());
    ASSERT_TRUE(last.load());
    EXPECT_EQ(last.all().size(), ResetRecords::kKept);
    EXPECT_EQ(last.all().front().epoch, 100);
}

TEST(PrometheusText, EveryFamilyWithHelpAndTypeAndLabelsEscaped) {
    EXPECT_EQ(prometheus_label_value("a\\b\"c\nd"), "a\\\\b\\\"c\\nd");
    Metrics m;
    m.folder = "/srv/\"a\"";
    m.start_time_seconds = 100;
    m.feeds_total = 2;
    m.feed_interval_seconds = 60;
    m.serial_port = 3;
    m.checks = {{"server", true, 1}};
    m.reset_requests = {{"server", 1}};
    m.last_reset = ResetRecord{0, "2026-12-13 \"22\"", "server", "rst.log"};
    const std::string text = prometheus_text(m);
    for (const char* family :
         {"vudizoda_up", "vudizoda_start_time_seconds", "vudizoda_last_feed_time_seconds",
          "vudizoda_feeds_total", "vudizoda_feed_interval_seconds", "vudizoda_serial_port",
          "vudizoda_check_enabled", "vudizoda_check_failures_total", "vudizoda_server_echo_status",
          "vudizoda_graphics_adapters", "vudizoda_reset_requested_total",
          "vudizoda_last_reset_cause_info", "vudizoda_last_reset_time_seconds"}) {
        EXPECT_NE(text.find(std::string("# HELP ") + family + " "), std::string::npos) << family;
        EXPECT_NE(text.find(std::string("# TYPE ") + family + " "), std::string::npos) << family;
    }
    // Every sample names its folder: two supervisors' files may share node_exporter's folder.
    for (const char* line :
         {"\nvudizoda_up{folder=\"/srv/\\\"a\\\"\"} 1\n",
          "\nvudizoda_feeds_total{folder=\"/srv/\\\"a\\\"\"} 2\n",
          "\nvudizoda_check_enabled{folder=\"/srv/\\\"a\\\"\",check=\"server\"} 1\n",
          "\nvudizoda_check_failures_total{folder=\"/srv/\\\"a\\\"\",check=\"server\"} 1\n",
          "\nvudizoda_reset_requested_total{folder=\"/srv/\\\"a\\\"\",cause=\"disk\"} 0\n",
          "\nvudizoda_last_reset_cause_info{folder=\"/srv/\\\"a\\\"\",cause=\"server\","
          "time=\"2026-12-13 \\\"22\\\"\"} 1\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    // No sample for what has not happened yet, nor for a time that is not one.
    for (const char* family : {"vudizoda_last_feed_time_seconds", "vudizoda_server_echo_status",
                               "vudizoda_last_reset_time_seconds"})
        EXPECT_EQ(text.find(std::string("\n") + family + "{"), std::string::npos) << family;

    // A stop asked for leaves the file as it was, but for vudizoda_up.
    const std::string stopped = stopped_metrics_text(text);
    m.up = false;
    EXPECT_EQ(stopped, prometheus_text(m));
    EXPECT_NE(stopped.find("\nvudizoda_up{folder=\"/srv/\\\"a\\\"\"} 0\n"), std::string::npos);
}

TEST(PrometheusText, TheLastResetTimeInSecondsAsWellAsTheLabel) {
    Metrics m;
    const LocalTime t{2026, 12, 13, 22, 4, 10};
    m.last_reset = ResetRecord{epoch_seconds(t), "2026-12-13 22:04:10", "disk",
                               "rst12-13-2026-22-04-10.log"};
    EXPECT_NE(prometheus_text(m).find("\nvudizoda_last_reset_time_seconds{folder=\"\"} " +
                                      std::to_string(epoch_seconds(t)) + "\n"),
              std::string::npos)
        << prometheus_text(m);
}

TEST(MetricsFileName, OnePerFolderAndNoTwoFoldersShareOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"/var/lib/vudizoda", "vudizoda-var-lib-vudizoda.prom"},
        {"/srv/board-2/v_1", "vudizoda-srv-board_2d2-v_5f1.prom"},
        {"/srv/board/2/v_1", "vudizoda-srv-board-2-v_5f1.prom"},
        {"C:\\vudizoda", "vudizoda-C_3a-vudizoda.prom"},
        {"/opt/看门狗", "vudizoda-opt-_e7_9c_8b_e9_97_a8_e7_8b_97.prom"},
    };
    for (const auto& [folder, name] : cases) EXPECT_EQ(metrics_file_name(folder), name) << folder;
}

TEST(SupervisorMetrics, WrittenAtStartAndAfterEachFeedAndCheckWithTheFailuresCounted) {
    Settings s = every_minute();
    s.server_check = 1;
    s.server_address = "10.0.0.1";
    SupervisorRun run(s);
    run.world.icmp.status = 11010;  // no answer: the server check fails
    const fs::path dir = run.folder() / "metrics";
    fs::create_directories(dir);
    run.sup.set_metrics_dir(dir.string());
    run.boot();
    const std::string file_name = metrics_file_name(run.folder().string());
    const auto prom = [&] { return read_file(dir / file_name); };
    // The label escapes a Windows path's backslashes as the format wants.
    EXPECT_NE(prom().find("vudizoda_up{folder=\"" + prometheus_label_value(run.folder().string()) +
                          "\"} 1"),
              std::string::npos);
    EXPECT_EQ(sample(prom(), "vudizoda_feeds_total"), 1);  // the start-up feed
    EXPECT_EQ(sample(prom(), "vudizoda_serial_port"), 3);
    EXPECT_EQ(sample(prom(), "vudizoda_check_enabled{check=\"server\"}"), 1);
    EXPECT_EQ(sample(prom(), "vudizoda_check_enabled{check=\"process\"}"), 0);
    EXPECT_EQ(sample(prom(), "vudizoda_graphics_adapters"), 2);
    // The start-up byte goes out two seconds after start, as every byte does.
    EXPECT_EQ(*sample(prom(), "vudizoda_last_feed_time_seconds") -
                  *sample(prom(), "vudizoda_start_time_seconds"),
              2);

    run.run_until_uptime(60);
    EXPECT_EQ(sample(prom(), "vudizoda_feeds_total"), 2);
    EXPECT_EQ(sample(prom(), "vudizoda_check_failures_total{check=\"server\"}"), 1);
    EXPECT_EQ(sample(prom(), "vudizoda_server_echo_status"), 11010);
    EXPECT_EQ(sample(prom(), "vudizoda_reset_requested_total{cause=\"server\"}"), 1);
    EXPECT_NE(prom().find(",cause=\"server\",time=\"2018-01-01 "),
              std::string::npos)
        << prom();
    // Only the file itself is left in the folder: it is replaced, never written in place.
    EXPECT_EQ(names_in(dir), std::vector<std::string>{file_name});
}

TEST(SupervisorMetrics, AFolderThatTakesNoFileIsSaidOnceAndTheFeedingGoesOn) {
    SupervisorRun run(every_minute());
    run.sup.set_metrics_dir((run.folder() / "no" / "such" / "folder").string());
    run.boot();
    run.run_until_uptime(120);
    const std::string said = "指标保存失败/metrics save failed: cannot write ";
    const auto first = run.sup.text().find(said);
    ASSERT_NE(first, std::string::npos) << run.sup.text();
    EXPECT_EQ(run.sup.text().find(said, first + 1), std::string::npos) << "said more than once";
    EXPECT_EQ(run.bytes(), (std::vector<std::uint8_t>{0x30, 0x30, 0x30}));
}

}  // namespace
}  // namespace vudizoda::testing

namespace vudizoda::testing {
namespace {

// dog.ini changed from outside (vudizodad --set) and reread on SIGHUP: the countdown runs on
// from the last feed, so the gap between two feeds is never longer than the old interval or
// the new one.
TEST(SupervisorReload, ANewIntervalCountsFromTheLastFeed) {
    const struct {
        std::int16_t before;
        std::int32_t reload_at;  // uptime
        std::int16_t after;
        std::int32_t next_feed;  // uptime of the first feed after the reload
    } cases[] = {
        {60, 40, 5, 41},     // already past the new interval: at the next tick
        {60, 3, 5, 5},       // within it: five seconds after the last feed
        {60, 20, 60, 60},    // the same interval keeps its countdown
        {5, 3, 300, 300},    // 300 s after the start-up feed
        {60, 20, 42, 60},    // not an interval: 60, as at start
    };
    for (const auto& c : cases) {
        Settings s = every_minute();
        s.feed_interval = c.before;
        SupervisorRun run(s);
        run.view.is_watched = true;  // a tick every second: the reload comes at reload_at
        run.boot();
        run.run_until_uptime(c.reload_at);
        s.feed_interval = c.after;
        s.server_address = "10.0.0.9";
        write_settings_file((run.folder() / "dog.ini").string(), s);
        run.sent.clear();
        run.sup.reload_settings();
        EXPECT_EQ(run.sup.settings().server_address, "10.0.0.9");
        const std::int16_t taken = c.after == 42 ? 60 : c.after;
        EXPECT_EQ(run.sup.feed_interval(), taken);
        if (c.after != c.before && c.after == taken) {
            EXPECT_EQ(read_settings_file((run.folder() / "dog.ini").string())->settings.feed_interval,
                      taken);
        }
        while (run.sent.empty()) run.run_out();
        EXPECT_EQ(run.sent.front(), (Sent{c.next_feed, "\x30"}))
            << c.before << " -> " << c.after << " at " << c.reload_at;
    }
}

}  // namespace
}  // namespace vudizoda::testing
