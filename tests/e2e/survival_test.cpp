// Reset only when a reset can help: the real daemon against the virtual board while files,
// folders and its stderr fail under it, and a second supervisor that finds the board taken.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "end_to_end.h"

namespace vudizoda::testing {
namespace {

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Survival : public EndToEnd {
protected:
    std::unique_ptr<ChildProcess> daemon(const std::string& err, std::vector<std::string> args = {},
                                         std::vector<std::string> env = {}) const {
        return m_site.launch_supervisor(err, std::move(args), std::move(env), "vudizodad");
    }
    // The board's feeds for `count` more, each within `limit` of the one before.
    void expect_feeds(ChildProcess& board, int count, std::chrono::milliseconds limit,
                      const std::string& err_file) {
        auto last = next_feed(board, limit);
        ASSERT_TRUE(last) << read_file(err_file);
        for (int i = 0; i < count; ++i) {
            const auto line = next_feed(board, limit);
            ASSERT_TRUE(line) << "feed " << i + 1 << " did not come\n" << read_file(err_file);
            last = line;
        }
    }
};

// One supervisor per board: a second, from another folder, finds the board's port locked
// whenever it starts relative to the first one's feed, says which, and leaves it alone.
TEST_F(Survival, ASecondSupervisorInAnotherFolderLeavesTheBoardToTheFirst) {
    write_interval(5);
    ChildProcess& board = start_board(3);
    m_supervisor = daemon(stderr_path());
    ASSERT_TRUE(next_feed(board, 15s)) << read_file(stderr_path());

    Installation other(m_root / "other");
    fs::remove(other.root() / "ports");
    fs::create_directory_symlink(ports(), other.root() / "ports");  // the same board
    for (const auto offset : {0ms, 1200ms, 2500ms, 4000ms}) {
        SCOPED_TRACE(offset.count());
        ASSERT_TRUE(next_feed(board, 15s));
        std::this_thread::sleep_for(offset);
        const std::string err = (m_root / ("second" + std::to_string(offset.count()))).string();
        const auto second = other.launch_supervisor(err, {}, {}, "vudizodad");
        const auto status = second->wait_exit(20s);
        ASSERT_TRUE(status) << read_file(err);
        EXPECT_EQ(*status, 0) << read_file(err);
        EXPECT_NE(read_file(err).find("The board on port 3"), std::string::npos) << read_file(err);
        EXPECT_FALSE(m_supervisor->wait_exit(0ms)) << read_file(stderr_path());
    }
    // Only the first one's feeds reached the board: one every five ticks and two seconds.
    auto previous = next_feed(board, 15s);
    ASSERT_TRUE(previous);
    for (int i = 0; i < 2; ++i) {
        const auto line = next_feed(board, 15s);
        ASSERT_TRUE(line);
        EXPECT_GT(board_ms(*line) - board_ms(*previous), 6500) << "a second feeder";
        previous = line;
    }
}

// A task.txt that cannot be read (here a folder of that name) with the schedule on: said once,
// and the board is fed on; a reset would not mend the file.
TEST_F(Survival, AnUnreadableScheduleIsSaidOnceAndFeedingGoesOn) {
    write_interval(5, true);
    fs::create_directory(program("task.txt"));
    ChildProcess& board = start_board(3);
    m_supervisor = daemon(stderr_path());
    // The schedule runs at once and every 45 ticks: past the second run.
    expect_feeds(board, 8, 15s, stderr_path());
    EXPECT_FALSE(m_supervisor->wait_exit(0ms));
    const std::string err = read_file(stderr_path());
    EXPECT_EQ(count_of(err, "cannot read " + std::string("task.txt")), 1u) << err;
    EXPECT_NE(err.find("继续喂狗/feeding goes on"), std::string::npos) << err;
}

// stderr a pipe nobody reads any more (a journal restarted): the first line written to it
// must not end the process.
TEST_F(Survival, AStderrWithNoReaderDoesNotStopTheFeeding) {
    write_interval(5);
    ChildProcess& board = start_board(3);
    // The metrics folder cannot be made: the daemon says so on stderr at once.
    const std::string command = "exec 3>&1; \"$0\" \"$@\" 2>&1 1>&3 | true";
    m_supervisor = std::make_unique<ChildProcess>(
        std::vector<std::string>{"/bin/sh", "-c", command, program("vudizodad"), "--metrics-dir",
                                 (m_root / "no" / "such" / "folder").string()},
        std::vector<std::string>{"VUDIZODA_PORTS_DIR=" + ports(), "COMPUTERNAME=E2E"},
        stderr_path(), (m_root / "program").string());
    expect_feeds(board, 3, 15s, stderr_path());
    EXPECT_FALSE(m_supervisor->wait_exit(0ms)) << "the daemon ended";
}

// Random failures of open, read, write, fsync, rename, mkdir and the folder listings on every
// path but the board's port and the disk self-test's file (and dog.ini, read once at start):
// not one feed late, and the process never ends.
class FaultInjection : public Survival {
protected:
    std::vector<std::string> faults(int permille, const std::string& spare) const {
        return {"LD_PRELOAD=" + std::string(FILE_FAULTS_LIB),
                "VUDIZODA_FAULTS_PERMILLE=" + std::to_string(permille),
                "VUDIZODA_FAULTS_SEED=20261214", "VUDIZODA_FAULTS_SPARE=" + spare,
                "VUDIZODA_FAULTS_LOG=" + (m_root / "faults.log").string()};
    }
    static std::string never_fail(const std::string& ports) {
        return ports + ":/dev/:disk.tmp:dog.ini:/run/lock:/var/lock:LCK..";
    }
    // Every check and file the supervisor has: the schedule, a sync folder, the metrics.
    void write_everything_on(std::int16_t interval) const {
        Settings s;
        s.feed_interval = interval;
        s.server_check = 1;
        s.server_address = "127.0.0.1";
        s.graphics_check = 1;
        s.process_check = 1;
        s.process_name = "vudizodad";
        s.sync_check = 1;
        s.sync_folder = (m_root / "share").string();
        s.schedule_check = 1;
        std::ofstream(program("dog.ini"), std::ios::binary) << encode_settings(s);
        fs::create_directory(m_root / "share");
        fs::create_directory(m_root / "metrics");
        std::ofstream(program("task.txt"), std::ios::binary)
            << "1,1,\"08:30-\xBF\xAA\xBB\xFA\"\r\n";  // a power-on: nothing is sent for it
    }
    void run_under_faults(std::int16_t interval, int cycles) {
        write_everything_on(interval);
        ChildProcess& board = start_board(3);
        m_supervisor = daemon(stderr_path(), {"--metrics-dir", (m_root / "metrics").string()},
                              faults(150, never_fail(ports())));
        // A feed is due the interval, the checks and the two seconds of the byte after the
        // last one; five more seconds is late.
        expect_feeds(board, cycles, std::chrono::seconds(interval + 2 + 5 + 5), stderr_path());
        EXPECT_FALSE(m_supervisor->wait_exit(0ms)) << read_file(stderr_path());
        const std::string made = read_file((m_root / "faults.log").string());
        EXPECT_GT(count_of(made, "\n"), 10u) << "too few faults were made to prove anything";
        EXPECT_NE(read_file(stderr_path()).find("继续喂狗/feeding goes on"), std::string::npos);
    }
};

TEST_F(FaultInjection, FiveSecondsTenCyclesNotOneFeedLate) { run_under_faults(5, 10); }

TEST_F(FaultInjection, AMinuteWithEveryCheckTenCyclesNotOneFeedLate) { run_under_faults(60, 10); }

// The port itself failing is a fault a reset can mend: the program ends with the serial
// message, and the board then resets the PC.
TEST_F(FaultInjection, APortThatFailsEndsTheProgramWithTheSerialMessage) {
    write_interval(5);
    start_board(3);
    m_supervisor = daemon(stderr_path(), {}, faults(300, "dog.ini:/run/lock:/var/lock:LCK.."));
    const auto status = m_supervisor->wait_exit(120s);
    ASSERT_TRUE(status) << read_file(stderr_path());
    EXPECT_EQ(*status, 1);
    EXPECT_NE(read_file(stderr_path()).find("串口错误/serial port error: COM"), std::string::npos)
        << read_file(stderr_path());
}

}  // namespace
}  // namespace vudizoda::testing
