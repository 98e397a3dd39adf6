#pragma once

// A main window over the fake world, in a temporary program folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/formdog.h"
#include "fake_world.h"
#include "formdog_probe.h"

namespace vudizoda::testing {

class FormdogTest : public ::testing::Test {
protected:
    void TearDown() override { form.reset(); }

    // Builds the window and runs its start-up with the given command line.
    void start(const std::string& command_line = {});
    void tick(int times = 1);
    std::string box() const;
    // A file's text, from the 8-bit code page.
    std::string read_file(const std::filesystem::path& p) const;
    std::vector<std::filesystem::path> log_files(const std::string& prefix) const;
    std::filesystem::path machine_dir() const { return m_folder / "log" / "PC1"; }
    template <typename W = QWidget>
    W* ctl(const char* name) const {
        return control<W>(*form, name);
    }

    FakeWorld world;
    const std::filesystem::path m_folder{world.program_folder()};
    FakeClock& clock = world.clock;
    FakeSleeper& sleeper = world.sleeper;
    FakeSerialPort& serial = world.serial;
    RecordingMessages& messages = world.messages;
    FakeGraphics& graphics = world.graphics;
    FakeProcess& process = world.process;
    FakeIcmp& icmp = world.icmp;
    std::unique_ptr<Formdog> form;
};

}  // namespace vudizoda::testing
