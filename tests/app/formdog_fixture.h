#pragma once

// A main window on fakes, in a temporary program folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/formdog.h"
#include "fake_checks.h"
#include "fake_serial_port.h"
#include "fakes.h"

namespace vudizoda::testing {

class FormdogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the window and runs its start-up with the given command line.
    void start(const std::string& command_line = {});
    void tick(int times = 1);
    std::string box() const;
    std::string read_file(const std::filesystem::path& p) const;
    std::vector<std::filesystem::path> log_files(const std::string& prefix) const;
    std::filesystem::path machine_dir() const { return m_folder / "log" / "PC1"; }

    std::filesystem::path m_folder;
    FakeClock clock;
    FakeSleeper sleeper{&clock};
    FakeSerialPort serial;
    RecordingMessages messages;
    FakeEnder ender;
    FakeGraphics graphics;
    FakeProcess process;
    FakeIcmp icmp;
    std::unique_ptr<Formdog> form;
};

}  // namespace vudizoda::testing
