#pragma once

// Health-check backends that pass by default and record what they were asked.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "checks/graphics.h"
#include "checks/net_probe.h"
#include "checks/ping.h"
#include "checks/process_check.h"
#include "link/port_lock.h"

namespace vudizoda::testing {

class FakeGraphics final : public GraphicsSource {
public:
    // None: the query fails.
    std::optional<std::vector<std::string>> names = std::vector<std::string>{"Card A", "Card B"};
    Result<std::vector<std::string>> controllers() override {
        if (!names) return Result<std::vector<std::string>>::failure("the query failed");
        return *names;
    }
};

class FakeProcess final : public ProcessCheck {
public:
    bool alive = true;
    bool listing_fails = false;
    std::vector<std::string> asked;
    Result<bool> responding(std::string_view name) override {
        asked.emplace_back(name);
        if (listing_fails) return Result<bool>::failure("cannot list processes");
        return alive;
    }
};

class FakeIcmp final : public IcmpEcho {
public:
    std::int32_t status = 0;
    bool denied = false;
    std::vector<std::uint32_t> sent;
    bool permission_denied() const override { return denied; }
    // When set, the status for each address; else `status` for all.
    std::function<std::int32_t(std::uint32_t)> on_echo;
    bool echo(std::uint32_t address, std::string_view, int, EchoReply& reply) override {
        sent.push_back(address);
        const std::int32_t status = on_echo ? on_echo(address) : this->status;
        reply.status = status;
        reply.reply_time = status == 0 ? 1 : 0;
        return status == 0;
    }
};

// Names and handshakes by table: a name not in `names` does not resolve; a port not in
// `open_ports` refuses.
class FakeNet final : public NetProbe {
public:
    std::map<std::string, std::uint32_t> names;
    std::set<int> open_ports;
    std::vector<std::string> asked;
    Result<std::uint32_t> resolve(const std::string& name, int) override {
        asked.push_back("resolve " + name);
        const auto it = names.find(name);
        if (it == names.end()) return Result<std::uint32_t>::failure("no address for " + name);
        return it->second;
    }
    Result<Handshake> connect(std::uint32_t, int port, int) override {
        asked.push_back("connect " + std::to_string(port));
        return open_ports.contains(port) ? Handshake::connected : Handshake::refused;
    }
};

// Port locks where `held` are the ports another supervisor feeds; every other is taken.
class FakePortLocks final : public PortLocks {
public:
    std::set<int> held;
    std::set<int> taken;  // by this run, and not released yet
    Result<PortClaim> claim(int number) override {
        PortClaim c;
        if (held.contains(number)) {
            c.held_elsewhere = true;
            return c;
        }
        c.lock = std::make_unique<Taken>(*this, number);
        return c;
    }
    std::string device(int number) const override { return "com" + std::to_string(number); }

private:
    struct Taken final : FileLock {
        Taken(FakePortLocks& locks, int number) : locks(locks), number(number) {
            locks.taken.insert(number);
        }
        ~Taken() override { locks.taken.erase(number); }
        FakePortLocks& locks;
        int number;
    };
};

}  // namespace vudizoda::testing
