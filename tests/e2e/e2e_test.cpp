// The real vudizoda against the virtual board: start-up, ports, settings, logs, the setup
// dialog and the schedule.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <thread>

#include "base/ansi_text.h"
#include "end_to_end.h"
#include "private_mounts.h"

namespace vudizoda::testing {
namespace {

TEST_F(EndToEnd, StartUpFeedsTheBoardAndWritesDefaultSettings) {
    ChildProcess& board = start_board(3);
    start_supervisor();
    ASSERT_TRUE(next_feed(board, 15s)) << read_file(stderr_path());

    Settings defaults;
    defaults.feed_interval = 60;
    EXPECT_EQ(read_file(program("dog.ini")), encode_settings(defaults));
    EXPECT_TRUE(fs::is_directory(program("log")));
    EXPECT_FALSE(m_supervisor->wait_exit(0ms)) << "the supervisor should keep running";
}

TEST_F(EndToEnd, FiveSecondIntervalKeepsFeeding) {
    write_interval(5);
    ChildProcess& board = start_board(3);
    start_supervisor();
    // Start-up feed, then one every five ticks plus the two seconds each byte takes.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(next_feed(board, 15s)) << "feed " << i;
    EXPECT_EQ(read_settings_file(program("dog.ini"))->settings.feed_interval, 5);
}

TEST_F(EndToEnd, HeldPortIsReportedAndTheFreePortIsFed) {
    start_board(3);
    ChildProcess& free_board = start_board(5);
    m_holder = std::make_unique<ChildProcess>(
        std::vector<std::string>{PORT_HOLDER_BIN, ports() + "/com3"}, std::vector<std::string>{},
        (m_root / "holder.err").string());
    ASSERT_TRUE(m_holder->wait_for_line({"holding"}, 5s))
        << read_file((m_root / "holder.err").string());
    start_supervisor();
    ASSERT_TRUE(next_feed(free_board, 15s)) << read_file(stderr_path());
    EXPECT_NE(read_file(stderr_path()).find("端口3已打开，请关闭其它应用程序占用的端口"),
              std::string::npos);
}

TEST_F(EndToEnd, NoBoardEndsTheProgramWithTheSerialError) {
    start_supervisor();
    const auto status = m_supervisor->wait_exit(15s);
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    const std::string err = read_file(stderr_path());
    EXPECT_NE(err.find("COM16"), std::string::npos) << err;
    EXPECT_NE(err.find("no such port"), std::string::npos) << err;
    // and says what to check
    EXPECT_NE(err.find("No watchdog board found on ports 1–16"), std::string::npos) << err;
}

TEST_F(EndToEnd, BoardThatVanishesWhileRunningEndsTheProgram) {
    write_interval(5);
    ChildProcess& board = start_board(3);
    start_supervisor();
    ASSERT_TRUE(next_feed(board, 15s));
    board.terminate();  // removes the port's link
    const auto status = m_supervisor->wait_exit(20s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 1);
    EXPECT_NE(read_file(stderr_path()).find("串口错误/serial port error: COM3"), std::string::npos);
}

TEST_F(EndToEnd, SwitchesProgramTheBoardBeforeTheStartUpFeed) {
    // A server check that fails at the first full cycle saves the message box in a reset log.
    Settings s;
    s.feed_interval = 60;
    s.server_check = 1;
    s.server_address = "0.0.0.0";
    std::ofstream(program("dog.ini"), std::ios::binary) << encode_settings(s);
    ChildProcess& board = start_board(3);
    start_supervisor({"/dog:on", "/reset:15"});

    std::vector<std::string> commands;
    for (int i = 0; i < 3; ++i) {
        const auto line = board.wait_for_line({"\"event\":\"command\""}, 15s);
        ASSERT_TRUE(line) << read_file(stderr_path());
        commands.push_back(*line);
    }
    const char* expected[] = {"\"hex\":\"02\"", "\"hex\":\"14\"", "\"hex\":\"30\""};
    for (int i = 0; i < 3; ++i) EXPECT_NE(commands[i].find(expected[i]), std::string::npos);
    // Each byte a second after its port opened, the port closed a second later, and half a
    // second before the next one opens.
    for (int i = 1; i < 3; ++i) {
        const long long gap = board_ms(commands[i]) - board_ms(commands[i - 1]);
        EXPECT_GE(gap, 2450) << commands[i];
        EXPECT_LT(gap, 4000) << commands[i];
    }

    const fs::path logs = m_root / "program" / "log" / "E2E";
    std::string reset_log;
    for (int i = 0; i < 90 && reset_log.empty(); ++i) {
        std::this_thread::sleep_for(1s);
        if (fs::is_directory(logs))
            for (const auto& f : fs::directory_iterator(logs))
                if (f.path().filename().string().starts_with("rst"))
                    reset_log = read_file(f.path().string());
    }
    EXPECT_NE(reset_log.find("\r\n\r\n/dog:on set OK\r\n/reset:15 set OK\r\n" +
                             to_ansi("开始记录log... ")),
              std::string::npos)
        << reset_log;
}

// The board cuts the power right after the reset byte, and with it whatever the page cache
// held: the reset log that explains the reset must be on the disk before that byte goes out.
// strace shows the order of the program's own system calls.
TEST_F(EndToEnd, TheResetLogIsOnDiskBeforeTheResetByte) {
    const char* strace = "/usr/bin/strace";
    if (::access(strace, X_OK) != 0) GTEST_SKIP() << "strace is not installed (install-deps does)";
    Settings s;
    s.feed_interval = 60;
    s.process_check = 1;
    s.process_name = "no-such-program-here";
    std::ofstream(program("dog.ini"), std::ios::binary) << encode_settings(s);
    ChildProcess& board = start_board(3);
    const std::string trace = (m_root / "strace.txt").string();
    m_supervisor = std::make_unique<ChildProcess>(
        std::vector<std::string>{strace, "-f", "-y", "-qq", "-o", trace, "-e",
                                 "trace=write,fsync,fdatasync,rename,renameat,renameat2",
                                 program("vudizoda")},
        std::vector<std::string>{"QT_QPA_PLATFORM=offscreen", "VUDIZODA_PORTS_DIR=" + ports(),
                                 "COMPUTERNAME=E2E"},
        stderr_path(), (m_root / "program").string());
    ASSERT_TRUE(board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"20\""}, 100s))
        << read_file(stderr_path());
    m_supervisor.reset();

    // Each line: the call, its file descriptors with their paths.
    std::ifstream in(trace);
    bool synced = false, renamed = false, folder_synced = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("write(") != std::string::npos &&
            line.find("</dev/pts/") != std::string::npos &&
            line.find(", \" \", 1)") != std::string::npos)
            break;  // the reset byte
        const bool reset_log = line.find("/log/E2E/rst") != std::string::npos;
        if (reset_log && line.find("fsync(") != std::string::npos) synced = true;
        if (reset_log && line.find("rename") != std::string::npos && synced) renamed = true;
        if (line.find("fsync(") != std::string::npos &&
            line.find("/log/E2E>") != std::string::npos && renamed)
            folder_synced = true;
    }
    EXPECT_TRUE(synced) << "the reset log was not synced before the reset byte";
    EXPECT_TRUE(renamed) << "the reset log did not take its name before the reset byte";
    EXPECT_TRUE(folder_synced) << "its folder was not synced before the reset byte";
    std::size_t logs = 0;
    for (const auto& f : fs::directory_iterator(m_root / "program" / "log" / "E2E"))
        if (f.path().filename().string().starts_with("rst")) {
            ++logs;
            EXPECT_NE(read_file(f.path()).find(to_ansi("process lost")), std::string::npos)
                << f.path();
        }
    EXPECT_EQ(logs, 2u) << "a lost process writes two reset logs";

    // The next start, offscreen, says why the PC was reset, where the journal keeps it.
    const std::string said =
        "vudizoda: 上次由本程序重启：进程丢失或无响应/Last reset by this program: process lost or "
        "not responding, ";
    start_supervisor();
    for (int i = 0; i < 150 && read_file(stderr_path()).find(said) == std::string::npos; ++i)
        std::this_thread::sleep_for(100ms);
    EXPECT_NE(read_file(stderr_path()).find(said), std::string::npos) << read_file(stderr_path());
}

TEST_F(EndToEnd, HelpAndVersionAnswerWithoutTouchingBoardOrFiles) {
    ChildProcess& board = start_board(3);
    const std::pair<const char*, const char*> requests[] = {
        {"--help", "/reset:poweroff"},
        {"--version", "vudizoda 1.50"},  // the about box says v1.50 too
    };
    for (const auto& [request, answer] : requests) {
        start_supervisor({"/dog:on", request});
        EXPECT_TRUE(m_supervisor->wait_for_line({answer}, 5s)) << request;
        EXPECT_EQ(m_supervisor->wait_exit(5s), 0) << request;
    }
    EXPECT_FALSE(board.read_line(1500ms)) << "no byte may reach the board";
    EXPECT_FALSE(fs::exists(program("dog.ini")));
    EXPECT_FALSE(fs::exists(program("log")));
}

// The daemon: no window and no QtGui, the same start-up as the window, its boxes on stderr.
TEST_F(EndToEnd, TheDaemonStartsLikeTheWindowWithItsBoxesOnStderr) {
    ChildProcess readelf({"/usr/bin/readelf", "-d", VUDIZODAD_BIN}, {},
                         (m_root / "readelf.err").string());
    std::string needed;
    while (const auto line = readelf.read_line(5s)) needed += *line + "\n";
    EXPECT_NE(needed.find("libQt6Core"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libQt6Gui"), std::string::npos) << needed;
    EXPECT_EQ(needed.find("libQt6Widgets"), std::string::npos) << needed;

    start_board(3);
    ChildProcess& free_board = start_board(5);
    m_holder = std::make_unique<ChildProcess>(
        std::vector<std::string>{PORT_HOLDER_BIN, ports() + "/com3"}, std::vector<std::string>{},
        (m_root / "holder.err").string());
    ASSERT_TRUE(m_holder->wait_for_line({"holding"}, 5s));
    m_supervisor = m_site.launch_supervisor(stderr_path(), {"/dog:on", "/help"}, {}, "vudizodad");
    // The switch's byte, then the start-up feed: the help box did not wait for anyone.
    ASSERT_TRUE(free_board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"02\""}, 15s))
        << read_file(stderr_path());
    ASSERT_TRUE(next_feed(free_board, 15s)) << read_file(stderr_path());
    const std::string err = read_file(stderr_path());
    EXPECT_NE(err.find("[message] 端口3已打开，请关闭其它应用程序占用的端口"), std::string::npos)
        << err;
    EXPECT_NE(err.find("[message] vudizoda.exe 命令行参数"), std::string::npos) << err;
    Settings defaults;
    defaults.feed_interval = 60;
    EXPECT_EQ(read_file(program("dog.ini")), encode_settings(defaults));
    EXPECT_FALSE(m_supervisor->wait_exit(0ms)) << "the daemon should keep running";
}

// The setup dialog in the real program, clicked by a driver, programs the virtual board.
class SetupDialogEndToEnd : public EndToEnd {
protected:
    std::string driver_err() const { return (m_root / "driver.err").string(); }
    ChildProcess& start_driver(std::vector<std::string> arguments) {
        arguments.insert(arguments.begin(), SETUP_DIALOG_DRIVER_BIN);
        m_driver = std::make_unique<ChildProcess>(
            arguments,
            std::vector<std::string>{"VUDIZODA_PORTS_DIR=" + ports(), "QT_QPA_PLATFORM=offscreen"},
            driver_err(), (m_root / "program").string());
        return *m_driver;
    }
    // The board's command lines after the start-up feed, as many as asked for.
    std::vector<std::string> commands_after_start(ChildProcess& board, std::size_t count) {
        std::vector<std::string> out;
        if (!next_feed(board, 15s)) return out;
        while (out.size() < count) {
            const auto line = board.wait_for_line({"\"event\":\"command\""}, 15s);
            if (!line) break;
            out.push_back(*line);
        }
        return out;
    }
    void expect_frame_timing(const std::vector<std::string>& commands) {
        // One open-write-close cycle of two seconds per byte, and one second more before 0x31.
        for (std::size_t i = 1; i < commands.size(); ++i) {
            const long long gap = board_ms(commands[i]) - board_ms(commands[i - 1]);
            const long long expected = i + 1 == commands.size() ? 3000 : 2000;
            EXPECT_GE(gap, expected - 150) << commands[i];
            EXPECT_LT(gap, expected + 1000) << commands[i];
        }
    }

    // Chooses the options in the setup dialog and sends: the four bytes, then 0x31 stored.
    std::vector<std::string> send_frame(ChildProcess& board, std::vector<std::string> options,
                                        std::vector<std::string> expected_hex) {
        options.insert(options.begin(), "send");
        ChildProcess& driver = start_driver(options);
        const auto commands = commands_after_start(board, 5);
        EXPECT_EQ(commands.size(), 5u) << read_file(driver_err());
        std::vector<std::string> hex;
        for (const auto& c : commands) hex.push_back(hex_of(c));
        expected_hex.push_back("31");
        EXPECT_EQ(hex, expected_hex);
        expect_frame_timing(commands);
        if (commands.size() == 5) {
            EXPECT_NE(commands[4].find("\"meaning\":\"stored\""), std::string::npos);
        }
        EXPECT_EQ(driver.wait_exit(10s), 0);
        return commands;
    }

    std::unique_ptr<ChildProcess> m_driver;
};

TEST_F(SetupDialogEndToEnd, DefaultChoicesSendStyleBeforeTimeThenStore) {
    ChildProcess& board = start_board(3);
    send_frame(board, {"Option3", "Option6", "Option8", "Option13"}, {"02", "0C", "15", "14"});
    const std::string err = read_file(driver_err());
    const auto ready = err.find("准备发送设置到看门狗...");
    EXPECT_NE(ready, std::string::npos) << err;
    EXPECT_NE(err.find("发送成功", ready), std::string::npos) << err;
}

TEST_F(SetupDialogEndToEnd, SerialTenMinutesPowerCutIsStoredOnTheBoard) {
    ChildProcess& board = start_board(3);
    const auto commands =
        send_frame(board, {"Option3", "Option1", "Option7", "Option12"}, {"02", "07", "1E", "11"});
    ASSERT_EQ(commands.size(), 5u);
    EXPECT_NE(commands[4].find("\"on\":true,\"mode\":\"serial\",\"reset_seconds\":600,"
                               "\"style\":\"power_cut\""),
              std::string::npos)
        << commands[4];
}

TEST_F(SetupDialogEndToEnd, ResetWiringTestSendsNormalThenResetAndTheProgramIsGone) {
    ChildProcess& board = start_board(3);
    ChildProcess& driver = start_driver({"reset"});
    const auto commands = commands_after_start(board, 2);
    ASSERT_EQ(commands.size(), 2u) << read_file(driver_err());
    EXPECT_EQ(hex_of(commands[0]), "15");
    EXPECT_EQ(hex_of(commands[1]), "20");
    const long long gap = board_ms(commands[1]) - board_ms(commands[0]);
    EXPECT_GE(gap, 1850);
    EXPECT_LT(gap, 3000);
    EXPECT_EQ(driver.wait_exit(10s), 0);
    EXPECT_FALSE(driver.wait_for_line({"still running"}, 100ms));
    EXPECT_NE(read_file(driver_err()).find("connection success） 33"), std::string::npos);
}

TEST_F(EndToEnd, ASecondCopyInTheSameFolderLeavesTheBoardToTheFirst) {
    write_interval(5);
    ChildProcess& board = start_board(3);
    start_supervisor();
    ASSERT_TRUE(next_feed(board, 15s)) << read_file(stderr_path());
    const std::string settings = read_file(program("dog.ini"));
    const auto saved_at = fs::last_write_time(program("dog.ini"));

    const std::string second_err = (m_root / "second.err").string();
    const auto status = launch_supervisor(second_err)->wait_exit(15s);
    ASSERT_TRUE(status);
    EXPECT_EQ(*status, 0);
    const std::string err = read_file(second_err);
    EXPECT_NE(err.find("already running"), std::string::npos) << err;
    EXPECT_EQ(err.find("COM"), std::string::npos) << "the second copy went for a port: " << err;
    EXPECT_EQ(read_file(program("dog.ini")), settings);
    EXPECT_EQ(fs::last_write_time(program("dog.ini")), saved_at);
    ASSERT_TRUE(next_feed(board, 15s)) << "the first copy stopped feeding";
    EXPECT_FALSE(m_supervisor->wait_exit(0ms));

    // The system drops the lock of a killed copy: the next start is not blocked.
    m_supervisor->kill_hard();
    start_supervisor();
    ASSERT_TRUE(next_feed(board, 15s)) << read_file(stderr_path());
    EXPECT_FALSE(m_supervisor->wait_exit(0ms));
}

TEST_F(EndToEnd, AFullDiskAtStartEndsWithTheCauseAndLeavesDogIni) {
    const std::string folder = (m_root / "program").string();
    const auto room = fs::file_size(VUDIZODA_BIN) + 256 * 1024;
    if (auto why = mount_tmpfs(folder, room); !why.empty()) GTEST_SKIP() << why;
    struct Unmount {
        std::string path;
        ~Unmount() { unmount(path); }
    } unmount_at_end{folder};
    fs::copy_file(VUDIZODA_BIN, program("vudizoda"));
    // An interval never offered: the start must write dog.ini (one it need not change it leaves
    // alone, and the disk self-test finds the full disk later).
    write_interval(7);
    const std::string settings = read_file(program("dog.ini"));
    fill_up(folder);

    start_board(3);
    start_supervisor();
    const auto status = m_supervisor->wait_exit(15s);
    ASSERT_TRUE(status);
    EXPECT_NE(*status, 0);
    const std::string err = read_file(stderr_path());
    EXPECT_NE(err.find(program("dog.ini") + ": No space left on device"), std::string::npos) << err;
    EXPECT_EQ(read_file(program("dog.ini")), settings);
    m_supervisor.reset();
}

// The schedule, as task.txt lines for the current working directory of the supervisor.
class ScheduleEndToEnd : public EndToEnd {
protected:
    using Clock = std::chrono::system_clock;

    // Far enough from a minute's end that start-up and the first run fall in this minute.
    static void wait_for_early_seconds() {
        for (;;) {
            const std::time_t now = std::time(nullptr);
            if (std::localtime(&now)->tm_sec <= 40) return;
            std::this_thread::sleep_for(1s);
        }
    }
    // The start of the minute `minutes` ahead, and the task.txt line for it in its day's column.
    static Clock::time_point minute_ahead(int minutes) {
        const auto now = Clock::to_time_t(Clock::now());
        return Clock::from_time_t(now - now % 60 + 60 * minutes);
    }
    static std::string line(int slot, Clock::time_point at, const char* action_gbk) {
        const std::time_t t = Clock::to_time_t(at);
        const std::tm local = *std::localtime(&t);
        return std::to_string(local.tm_wday + 1) + "," + std::to_string(slot) + ",\"" +
               std::to_string(local.tm_hour) + ":" + std::to_string(local.tm_min) + "-" +
               action_gbk + "\"\r\n";
    }
    void write_task(const std::string& bytes) const {
        std::ofstream(program("task.txt"), std::ios::binary) << bytes;
    }
    // The supervisor with its clock started at a given UTC time (libfaketime), running on
    // from there at the real pace; the board keeps the real clock.
    bool start_supervisor_at(const std::string& utc) {
        if (std::string(LIBFAKETIME).empty()) {
            ADD_FAILURE() << "libfaketime is missing (scripts/install-deps installs it)";
            return false;
        }
        m_supervisor = m_site.launch_supervisor(
            stderr_path(), {},
            {"QT_QPA_PLATFORM=offscreen", "TZ=UTC", std::string("LD_PRELOAD=") + LIBFAKETIME,
             "FAKETIME=@" + utc});
        return true;
    }
};

constexpr const char* kRestartGbk = "\xD6\xD8\xC6\xF4";   // 重启
constexpr const char* kPowerOffGbk = "\xC7\xBF\xB9\xD8";  // 强关
constexpr const char* kPowerOnGbk = "\xBF\xAA\xBB\xFA";   // 开机

TEST_F(ScheduleEndToEnd, RestartEntryAMinuteAheadReachesTheBoardWithinItsWindow) {
    wait_for_early_seconds();
    const Clock::time_point entry = minute_ahead(1);
    write_task(line(1, entry, kRestartGbk));
    write_interval(60, true);
    ChildProcess& board = start_board(3);
    start_supervisor();
    const auto reset = board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"20\""}, 150s);
    const Clock::time_point seen = Clock::now();
    ASSERT_TRUE(reset) << read_file(stderr_path());
    // The run falls from 10 s before to 40 s after the entry; the byte follows a second later.
    EXPECT_GE(seen, entry - 10s);
    EXPECT_LE(seen, entry + 43s);
}

TEST_F(ScheduleEndToEnd, PowerOffEntrySendsTheMinutesToTheNextPowerOn) {
    wait_for_early_seconds();
    write_task(line(1, minute_ahead(1), kPowerOffGbk) + line(2, minute_ahead(3), kPowerOnGbk));
    write_interval(60, true);
    ChildProcess& board = start_board(3);
    start_supervisor();
    const auto off = board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"01 "}, 150s);
    ASSERT_TRUE(off) << read_file(stderr_path());
    EXPECT_NE(off->find("\"hex\":\"01 30 30 30 30 30 30 30 30 30 32\""), std::string::npos) << *off;
    EXPECT_NE(off->find("timed power-off: off for 2 minutes"), std::string::npos) << *off;
}

// 2024-05-10 is a Friday (day 6); Saturday is day 7.
TEST_F(ScheduleEndToEnd, TomorrowsPowerOffIsNotSentAtItsTimeOfDayToday) {
    // Today's restart at 12:00 shows that a run falls within 12:00; Saturday's power-off at
    // 12:00 would follow it in the same run, ahead of any later feed.
    write_task(std::string("6,1,\"12:00-") + kRestartGbk + "\"\r\n7,1,\"12:00-" + kPowerOffGbk +
               "\"\r\n7,2,\"18:00-" + kPowerOnGbk + "\"\r\n");
    write_interval(5, true);
    ChildProcess& board = start_board(3);
    ASSERT_TRUE(start_supervisor_at("2024-05-10 12:00:05"));
    ASSERT_TRUE(board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"20\""}, 30s))
        << read_file(stderr_path());
    const auto next = board.wait_for_line({"\"event\":\"command\""}, 15s);
    ASSERT_TRUE(next) << read_file(stderr_path());
    EXPECT_EQ(hex_of(*next), "30") << *next;
}

TEST_F(ScheduleEndToEnd, YesterdaysHourTwentyFourPowerOffIsSentJustAfterMidnight) {
    // Thursday 24:00 is Friday 0:00, with Friday's 07:00 power-on 420 minutes later.
    write_task(std::string("5,1,\"24:00-") + kPowerOffGbk + "\"\r\n6,1,\"07:00-" + kPowerOnGbk +
               "\"\r\n");
    write_interval(60, true);
    ChildProcess& board = start_board(3);
    ASSERT_TRUE(start_supervisor_at("2024-05-09 23:59:40"));
    const auto off = board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"01 "}, 120s);
    ASSERT_TRUE(off) << read_file(stderr_path());
    EXPECT_EQ(hex_of(*off), "01 30 30 30 30 30 30 30 34 32 30");
}

}  // namespace
}  // namespace vudizoda::testing
