#pragma once

// The real vudizoda in a temporary program folder, the virtual board on a pseudo-terminal
// linked into a ports folder, the window offscreen unless a test gives it a screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "child_process.h"
#include "read_file.h"
#include "supervisor/settings_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// One installed copy: a program folder holding the real binary and a ports folder for the
// virtual boards, under one root. The boards it started end with it.
class Installation {
public:
    explicit Installation(fs::path root) : m_root(std::move(root)) {
        fs::create_directories(m_root / "program");
        fs::create_directories(m_root / "ports");
        fs::copy_file(VUDIZODA_BIN, program("vudizoda"));
        fs::copy_file(VUDIZODAD_BIN, program("vudizodad"));
    }
    // A supervisor ended by the test in the middle of a send leaves Qt's lock file for the
    // port behind; gone with the test, so runs do not pile them up in the lock folder.
    // (The boards have taken their ports away by then: every port the program can name.)
    ~Installation() {
        for (int n = 1; n <= 16; ++n) {
            std::string name = ports() + "/com" + std::to_string(n);
            std::replace(name.begin(), name.end(), '/', '_');
            std::error_code ec;
            fs::remove("/var/lock/LCK.." + name, ec);
        }
    }
    Installation(const Installation&) = delete;
    Installation& operator=(const Installation&) = delete;

    const fs::path& root() const { return m_root; }
    std::string program(const std::string& name) const {
        return (m_root / "program" / name).string();
    }
    std::string ports() const { return (m_root / "ports").string(); }

    ChildProcess& start_board(int port) {
        m_boards.push_back(std::make_unique<ChildProcess>(
            std::vector<std::string>{VIRTUAL_BOARD_BIN, "--json", "--ports-dir", ports(), "--port",
                                     std::to_string(port)},
            std::vector<std::string>{},
            (m_root / ("board" + std::to_string(port) + ".err")).string()));
        EXPECT_TRUE(m_boards.back()->wait_for_line({"\"event\":\"ready\""}, 5s));
        return *m_boards.back();
    }
    void stop_boards() { m_boards.clear(); }

    // `screen` is the environment that says where the window goes; `binary` is vudizoda (the
    // window) or vudizodad (the daemon, which has none).
    std::unique_ptr<ChildProcess> launch_supervisor(
        const std::string& stderr_file, std::vector<std::string> arguments = {},
        std::vector<std::string> screen = {"QT_QPA_PLATFORM=offscreen"},
        const std::string& binary = "vudizoda") const {
        arguments.insert(arguments.begin(), program(binary));
        screen.push_back("VUDIZODA_PORTS_DIR=" + ports());
        screen.push_back("COMPUTERNAME=E2E");
        return std::make_unique<ChildProcess>(arguments, screen, stderr_file,
                                              (m_root / "program").string());
    }

    void write_interval(std::int16_t seconds, bool schedule_on = false) const {
        Settings s;
        s.feed_interval = seconds;
        s.schedule_check = schedule_on ? 1 : 0;
        std::ofstream(program("dog.ini"), std::ios::binary) << encode_settings(s);
    }

private:
    fs::path m_root;
    std::vector<std::unique_ptr<ChildProcess>> m_boards;
};

class EndToEnd : public ::testing::Test {
protected:
    void TearDown() override {
        m_supervisor.reset();
        m_site.stop_boards();
        m_holder.reset();
        if (HasFailure()) {
            m_temp.keep();
            std::cerr << "kept for a look: " << m_root << "\n";
        }
    }

    std::string program(const std::string& name) const { return m_site.program(name); }
    std::string ports() const { return m_site.ports(); }
    ChildProcess& start_board(int port) { return m_site.start_board(port); }
    void start_supervisor(std::vector<std::string> arguments = {}) {
        m_supervisor = launch_supervisor(stderr_path(), std::move(arguments));
    }
    std::unique_ptr<ChildProcess> launch_supervisor(const std::string& stderr_file,
                                                    std::vector<std::string> arguments = {}) const {
        return m_site.launch_supervisor(stderr_file, std::move(arguments));
    }
    void write_interval(std::int16_t seconds, bool schedule_on = false) const {
        m_site.write_interval(seconds, schedule_on);
    }
    std::string stderr_path() const { return (m_root / "supervisor.err").string(); }

    static std::optional<std::string> next_feed(ChildProcess& board, std::chrono::milliseconds t) {
        return board.wait_for_line({"\"event\":\"command\"", "\"hex\":\"30\""}, t);
    }

    TempFolder m_temp;
    const fs::path m_root = m_temp.path();
    Installation m_site{m_root};
    std::unique_ptr<ChildProcess> m_supervisor;
    std::unique_ptr<ChildProcess> m_holder;
};

// Milliseconds since midnight of a board line's "t".
inline long long board_ms(const std::string& line) {
    const auto at = line.find("\"t\":\"") + 5;
    const auto number = [&](std::size_t from, std::size_t length) {
        return std::stoll(line.substr(at + from, length));
    };
    return ((number(0, 2) * 60 + number(3, 2)) * 60 + number(6, 2)) * 1000 + number(9, 3);
}

// The bytes of a board line's command, as the board writes them ("30", "01 30 ...").
inline std::string hex_of(const std::string& line) {
    const auto at = line.find("\"hex\":\"") + 7;
    return line.substr(at, line.find('"', at) - at);
}

}  // namespace vudizoda::testing
