#pragma once

// Health-check backends that pass by default and record what they were asked.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "checks/graphics.h"
#include "checks/ping.h"
#include "checks/process_check.h"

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

}  // namespace vudizoda::testing
