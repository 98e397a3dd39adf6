#pragma once

// The server check: one echo to the address, its status line in the message box.

#include <optional>
#include <string>
#include <vector>

#include "checks/net_probe.h"
#include "checks/ping.h"
#include "supervisor/check_outcome.h"

namespace vudizoda {

class MessageLog;

// The longest the check may take: Text3's echo, and for each further server its name lookup
// (unless it is an address) and its echo or handshake.
long long longest_server_check_ms(const std::vector<std::string>& more);

// One server's last status, as its line in the message box gives it: 0 answered.
struct ServerStatus {
    std::string server;
    int status = 0;
    bool operator==(const ServerStatus&) const = default;
};

class ServerCheck {
public:
    ServerCheck(IcmpEcho& icmp, NetProbe* net, MessageLog& log)
        : m_icmp(icmp), m_net(net), m_log(log) {}

    // Text3's address, then each further server: passes when any answers, fails only when
    // none does (and every one was asked). Each writes its status line.
    CheckOutcome probe(const std::string& address, const std::vector<std::string>& more = {});
    // The last status of the server check's own address; none before the first check.
    std::optional<int> echo_status() const {
        if (m_statuses.empty()) return std::nullopt;
        return m_statuses.front().status;
    }
    // Every server of the last check, Text3's first; empty before the first.
    const std::vector<ServerStatus>& statuses() const { return m_statuses; }

private:
    CheckOutcome echo(const std::string& address, const std::string& shown);
    CheckOutcome further(const std::string& text);

    IcmpEcho& m_icmp;
    NetProbe* m_net;
    MessageLog& m_log;
    std::vector<ServerStatus> m_statuses;
};

}  // namespace vudizoda
