// The Win32 serial backend under Wine against a virtual board on a pseudo-terminal (the test's
// fixture links it as COM11 in the Wine prefix): bytes arrive, and a missing port, a port held
// by another program and other errors are told apart.
#include "link/win32_serial_port.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>

#include "base/wide_text_windows.h"
#include "link/port_map.h"
#include "temp_folder.h"
#include "windows_child.h"

namespace vudizoda {
namespace {

using namespace std::chrono_literals;
using testing::eventually;

#ifdef VUDIZODA_TEST_BOARDS
constexpr const char* kBoards = VUDIZODA_TEST_BOARDS;  // a folder on the Linux side
#else
constexpr const char* kBoards = nullptr;
#endif

// What the virtual board on a port has printed so far (one JSON object per line).
std::string board_lines(int port) {
    if (!kBoards) return {};
    std::ifstream in(std::string("Z:") + kBoards + "/com" + std::to_string(port) + ".jsonl",
                     std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class Win32SerialPortTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!kBoards) GTEST_SKIP() << "built without a virtual board (VUDIZODA_VIRTUAL_BOARD)";
    }
    std::unique_ptr<SerialPort> make_port(int number) {
        auto port = make_system_serial_port(make_system_port_map());
        port->set_port(number);
        return port;
    }
};

TEST_F(Win32SerialPortTest, WritesTheBytesAndOpensAgainAfterAClose) {
    // COM11 is beyond COM9: it is opened in the \\.\ device namespace.
    auto port = make_port(11);
    const std::size_t feeds = count_of(board_lines(11), "\"hex\":\"30\"");
    port->open();
    EXPECT_TRUE(port->is_open());
    port->write("\x30");
    port->close();
    EXPECT_FALSE(port->is_open());
    EXPECT_TRUE(
        eventually([&] { return count_of(board_lines(11), "\"hex\":\"30\"") == feeds + 1; }, 10s))
        << board_lines(11);

    // One open per command, as the program sends them; a setting byte and a feed.
    port->open();
    port->write("\x14");
    port->close();
    port->open();
    port->write("\x30");
    port->close();
    EXPECT_TRUE(eventually(
        [&] {
            const std::string lines = board_lines(11);
            return count_of(lines, "\"hex\":\"14\"") >= 1 &&
                   count_of(lines, "\"hex\":\"30\"") == feeds + 2;
        },
        10s))
        << board_lines(11);
}

TEST_F(Win32SerialPortTest, APortNumberWithoutAPortIsNoSuchPort) {
    auto port = make_port(13);
    try {
        port->open();
        FAIL() << "expected a serial error";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::no_such_port) << e.what();
        EXPECT_EQ(e.port(), 13);
        EXPECT_NE(std::string(e.what()).find("COM13"), std::string::npos) << e.what();
    }
    EXPECT_FALSE(port->is_open());
}

// Wine does not keep a serial device to one opener, as Windows' serial driver does, so the
// port held here is a file in a ports folder that another process holds unshared: the same
// refused CreateFile, from another program, reaches the port's open.
TEST(Win32SerialPortHeld, APortHeldByAnotherProgramIsHeldUntilItLetsGo) {
    testing::TempFolder folder;
    const std::string held_path = (folder.path() / "com12").string();
    std::ofstream(held_path, std::ios::binary) << "";
    const std::wstring event_name = L"vudizoda-test-com12-held";
    HANDLE held = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
    ASSERT_NE(held, nullptr);
    testing::WindowsChild holder("vdz_port_holder.exe",
                                 L"\"" + widen(held_path) + L"\" " + event_name);
    ASSERT_TRUE(holder.started());
    ASSERT_EQ(WaitForSingleObject(held, 20000), WAIT_OBJECT_0)
        << "the holder did not open " << held_path << "; exit code " << holder.exit_code();
    CloseHandle(held);

    Win32SerialPort port(make_folder_port_map(folder.path().string()));
    port.set_port(12);
    try {
        port.open();
        FAIL() << "expected a serial error";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::held) << e.what();
        EXPECT_EQ(e.port(), 12);
        EXPECT_NE(std::string(e.what()).find("COM12"), std::string::npos) << e.what();
    }
    holder.end();
    // Let go, it opens; a file takes no line settings, which is no longer a held port.
    try {
        port.open();
        FAIL() << "a file is not a serial port";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::other) << e.what();
    }
    EXPECT_FALSE(port.is_open());
}

TEST(Win32SerialOpenErrors, EachSystemErrorFallsInOneOfTheThreeCases) {
    struct Case {
        unsigned long code;
        SerialError::Kind kind;
    };
    for (const Case& c : {Case{ERROR_ACCESS_DENIED, SerialError::Kind::held},
                          Case{ERROR_SHARING_VIOLATION, SerialError::Kind::held},
                          Case{ERROR_FILE_NOT_FOUND, SerialError::Kind::no_such_port},
                          Case{ERROR_PATH_NOT_FOUND, SerialError::Kind::no_such_port},
                          Case{ERROR_GEN_FAILURE, SerialError::Kind::other},
                          Case{ERROR_NOT_ENOUGH_MEMORY, SerialError::Kind::other}})
        EXPECT_EQ(serial_open_error_kind(c.code), c.kind) << c.code;
}

TEST(Win32SerialPort, WritingToAClosedPortIsAnError) {
    auto port = make_system_serial_port(make_system_port_map());
    port->set_port(13);
    EXPECT_THROW(port->write("\x30"), SerialError);
}

}  // namespace
}  // namespace vudizoda
