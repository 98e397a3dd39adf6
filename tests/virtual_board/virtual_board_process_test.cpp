// Runs the built virtual_board and talks to it through its port link, as the supervisor does.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QSerialPort>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vudizoda {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Generous: the board answers within milliseconds; this only bounds a broken run.
constexpr auto kPatience = 10s;

// The board as a child process with its stdout on a pipe. The destructor kills it whatever the
// test did, and the board also dies with the test process.
class RunningBoard {
public:
    explicit RunningBoard(std::vector<std::string> args) {
        int out[2];
        if (::pipe2(out, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
        args.insert(args.begin(), VIRTUAL_BOARD_PATH);
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);

        m_pid = ::fork();
        if (m_pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            ::dup2(out[1], STDOUT_FILENO);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        m_out = out[0];
    }
    ~RunningBoard() {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
    }

    // The next whole line of output, or nothing when none comes in time or the board ended.
    std::optional<std::string> line() {
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        for (;;) {
            if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
                std::string text = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return text;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                give_up - std::chrono::steady_clock::now());
            pollfd p{m_out, POLLIN, 0};
            if (left <= 0ms || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                return std::nullopt;
            char chunk[512];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Asks the board to stop and returns its exit status (-1 if it had to be killed).
    int stop() {
        ::kill(m_pid, SIGTERM);
        const auto give_up = std::chrono::steady_clock::now() + kPatience;
        int status = 0;
        while (::waitpid(m_pid, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > give_up) return -1;
            std::this_thread::sleep_for(10ms);
        }
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

class VirtualBoardProcess : public ::testing::Test {
protected:
    VirtualBoardProcess() {
        std::string pattern = (fs::temp_directory_path() / "vb_ports_XXXXXX").string();
        m_dir = ::mkdtemp(pattern.data());
    }
    ~VirtualBoardProcess() override { fs::remove_all(m_dir); }

    std::unique_ptr<RunningBoard> start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{"--ports-dir", m_dir.string(), "--port", "3", "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto board = std::make_unique<RunningBoard>(args);
        const auto ready = board->line();
        EXPECT_THAT(ready.value_or(""),
                    StartsWith(R"({"event":"ready","port":3,"device":"/dev/pts/)"));
        return board;
    }
    fs::path port() const { return m_dir / "com3"; }

    // One command as the POSIX way of a plain program: open, write, close.
    void write_plain(const std::vector<unsigned char>& bytes) const {
        const int fd = ::open(port().c_str(), O_WRONLY | O_NOCTTY);
        ASSERT_GE(fd, 0) << "open " << port();
        EXPECT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(fd);
    }

private:
    fs::path m_dir;
};

// The supervisor opens the port, writes one byte and closes it again for every command, so the
// board must keep listening after each close.
TEST_F(VirtualBoardProcess, TakesAFeedOnEveryOpenWriteCloseOfQSerialPort) {
    auto board = start();
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        QSerialPort serial(QString::fromStdString(port().string()));
        serial.setBaudRate(QSerialPort::Baud9600);
        ASSERT_TRUE(serial.open(QIODevice::WriteOnly)) << serial.errorString().toStdString();
        ASSERT_EQ(serial.write("\x30", 1), 1);
        ASSERT_TRUE(serial.waitForBytesWritten(1000));
        serial.close();
        const auto line = board->line();
        ASSERT_TRUE(line);
        EXPECT_THAT(*line,
                    HasSubstr(R"("event":"command","hex":"30","bytes":[48],"meaning":"feed")"));
    }
}

// 0x0A is a line feed: a line left cooked would hand the board 0x0D 0x0A.
TEST_F(VirtualBoardProcess, PassesEveryByteOfAPlainWriteUnchanged) {
    auto board = start();
    write_plain({0x0A});
    write_plain({0x01, '0', '0', '0', '0', '0', '0', '0', '5', '4', '0'});
    EXPECT_THAT(board->line().value_or(""), HasSubstr(R"("meaning":"feed mode: HDD LED")"));
    EXPECT_THAT(board->line().value_or(""),
                HasSubstr(R"("meaning":"timed power-off: off for 540 minutes")"));
}

TEST_F(VirtualBoardProcess, ReportsARunOutCountdown) {
    auto board = start({"--reset-seconds", "1"});
    const auto line = board->line();
    EXPECT_THAT(line.value_or(""), HasSubstr(R"("event":"run_out")"));
    EXPECT_THAT(line.value_or(""), HasSubstr(R"("meaning":"countdown ran out: press reset")"));
}

TEST_F(VirtualBoardProcess, StopsOnSigtermAndRemovesItsLink) {
    auto board = start();
    ASSERT_TRUE(fs::is_symlink(port()));
    EXPECT_EQ(board->stop(), 0);
    EXPECT_THAT(board->line().value_or(""), HasSubstr(R"("event":"stopped")"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(port())));
}

}  // namespace
}  // namespace vudizoda
