// Runs the built virtual_board and talks to it through its port link, as the supervisor does.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QSerialPort>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Generous: the board answers within milliseconds; this only bounds a broken run.
constexpr auto kPatience = 10s;

class VirtualBoardProcess : public ::testing::Test {
protected:
    // The board with its stdout on a pipe; it ends with the test whatever the test did.
    std::unique_ptr<testing::ChildProcess> start(std::vector<std::string> extra = {}) {
        std::vector<std::string> args{VIRTUAL_BOARD_PATH, "--ports-dir", m_dir.string(),
                                      "--port",           "3",           "--json"};
        args.insert(args.end(), extra.begin(), extra.end());
        auto board = std::make_unique<testing::ChildProcess>(args, std::vector<std::string>{});
        const auto ready = board->read_line(kPatience);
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
    testing::TempFolder m_temp;
    const fs::path m_dir = m_temp.path();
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
        const auto line = board->read_line(kPatience);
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
    EXPECT_THAT(board->read_line(kPatience).value_or(""),
                HasSubstr(R"("meaning":"feed mode: HDD LED")"));
    EXPECT_THAT(board->read_line(kPatience).value_or(""),
                HasSubstr(R"("meaning":"timed power-off: off for 540 minutes")"));
}

TEST_F(VirtualBoardProcess, ReportsARunOutCountdown) {
    auto board = start({"--reset-seconds", "1"});
    const auto line = board->read_line(kPatience);
    EXPECT_THAT(line.value_or(""), HasSubstr(R"("event":"run_out")"));
    EXPECT_THAT(line.value_or(""), HasSubstr(R"("meaning":"countdown ran out: press reset")"));
}

TEST_F(VirtualBoardProcess, StopsOnSigtermAndRemovesItsLink) {
    auto board = start();
    ASSERT_TRUE(fs::is_symlink(port()));
    EXPECT_EQ(board->terminate(), 0);
    EXPECT_THAT(board->read_line(kPatience).value_or(""), HasSubstr(R"("event":"stopped")"));
    EXPECT_FALSE(fs::exists(fs::symlink_status(port())));
}

}  // namespace
}  // namespace vudizoda
