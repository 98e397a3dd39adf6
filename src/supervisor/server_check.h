#pragma once

// The server check: one echo to the address, its status line in the message box.

#include <optional>
#include <string>

#include "checks/ping.h"
#include "supervisor/check_outcome.h"

namespace vudizoda {

class MessageLog;

class ServerCheck {
public:
    ServerCheck(IcmpEcho& icmp, MessageLog& log) : m_icmp(icmp), m_log(log) {}

    CheckOutcome probe(const std::string& address);
    // The last echo's status; none before the first.
    std::optional<int> echo_status() const { return m_echo_status; }

private:
    IcmpEcho& m_icmp;
    MessageLog& m_log;
    std::optional<int> m_echo_status;
};

}  // namespace vudizoda
