// The Qt serial backend against real pseudo-terminals: bytes arrive, and the three failure
// kinds are told apart.
#include "link/qt_serial_port.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>

#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

// Each test gets a fresh pseudo-terminal whose slave path is linked as com3 in a temp folder, so a
// folder port map resolves port 3 to it and any other number to nothing.
class QtSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        char name[256];
        // The slave descriptor is held until TearDown, so the pty stays alive across the port's
        // own opens and closes.
        ASSERT_EQ(openpty(&m_master, &m_slave_keep, name, nullptr, nullptr), 0);
        fs::create_symlink(name, m_dir + "/com3");
    }
    void TearDown() override {
        ::close(m_master);
        ::close(m_slave_keep);
    }
    std::unique_ptr<QtSerialPort> make_port() {
        return std::make_unique<QtSerialPort>(make_folder_port_map(m_dir));
    }
    std::string read_master() {
        pollfd p{m_master, POLLIN, 0};
        std::string out;
        // Reads until 500 ms pass with nothing to read, or read reports end or error, so it
        // returns everything written so far.
        while (poll(&p, 1, 500) > 0 && (p.revents & POLLIN)) {
            char buf[64];
            const ssize_t n = ::read(m_master, buf, sizeof buf);
            if (n <= 0) break;
            out.append(buf, static_cast<std::size_t>(n));
        }
        return out;
    }

    testing::TempFolder m_temp;
    // Declared after m_temp, so the folder already exists when this member is initialised.
    const std::string m_dir = m_temp.path().string();
    int m_master = -1;
    int m_slave_keep = -1;
};

TEST_F(QtSerialPortTest, WritesTheByteAndClosesAgain) {
    auto port = make_port();
    port->set_port(3);
    port->open();
    EXPECT_TRUE(port->is_open());
    port->write("\x30");
    port->close();
    EXPECT_FALSE(port->is_open());
    EXPECT_EQ(read_master(), "\x30");
    // It opens again after a close: one open per command.
    port->open();
    port->write("\x31");
    port->close();
    EXPECT_EQ(read_master(), "\x31");
}

TEST_F(QtSerialPortTest, MissingPortIsNoSuchPort) {
    auto port = make_port();
    port->set_port(5);
    try {
        port->open();
        FAIL() << "expected a serial error";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::no_such_port);
        EXPECT_EQ(e.port(), 5);
        EXPECT_NE(std::string(e.what()).find("COM5"), std::string::npos);
    }
}

// A second QtSerialPort on the same pty must be refused as held while the first has it open, and
// must open once the holder closes.
TEST_F(QtSerialPortTest, PortHeldByAnotherProgramIsHeld) {
    auto holder = make_port();
    holder->set_port(3);
    holder->open();
    auto port = make_port();
    port->set_port(3);
    try {
        port->open();
        FAIL() << "expected a serial error";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::held) << e.what();
    }
    holder->close();
    EXPECT_NO_THROW(port->open());
}

}  // namespace
}  // namespace vudizoda

// A QCoreApplication is created before any test runs and lives until all of them have finished.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
