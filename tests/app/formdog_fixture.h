#pragma once

// A main window on fakes, in a temporary program folder.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <memory>

#include "app/formdog.h"
#include "fake_serial_port.h"
#include "fakes.h"

namespace vudizoda::testing {

class FakeGraphics final : public GraphicsSource {
public:
    std::optional<std::vector<std::string>> names = std::vector<std::string>{"Card A", "Card B"};
    std::optional<std::vector<std::string>> controllers() override { return names; }
};

class FakeProcess final : public ProcessCheck {
public:
    bool alive = true;
    std::vector<std::string> asked;
    bool responding(std::string_view name) override {
        asked.emplace_back(name);
        return alive;
    }
};

class FakeIcmp final : public IcmpEcho {
public:
    std::int32_t status = 0;
    bool denied = false;
    std::vector<std::uint32_t> sent;
    bool permission_denied() const override { return denied; }
    bool echo(std::uint32_t address, std::string_view, int, EchoReply& reply) override {
        sent.push_back(address);
        reply.status = status;
        reply.reply_time = status == 0 ? 1 : 0;
        return status == 0;
    }
};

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
