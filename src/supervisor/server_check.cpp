#include "supervisor/server_check.h"

#include "log/message_lines.h"
#include "supervisor/message_log.h"

namespace vudizoda {

namespace {

constexpr int kResolveMs = 1000;   // a name is looked up once a cycle, and not for longer
constexpr int kHandshakeMs = echo_timeout_ms;  // the echo's own limit

}  // namespace

long long longest_server_check_ms(const std::vector<std::string>& more) {
    long long ms = echo_timeout_ms;
    for (const std::string& text : more) {
        bool dotted = false;
        const auto server = parse_server_address(text);
        if (server) parse_ip_address(server->host, &dotted);
        ms += (dotted ? 0 : kResolveMs) + (server && server->port ? kHandshakeMs : echo_timeout_ms);
    }
    return ms;
}

CheckOutcome ServerCheck::probe(const std::string& address, const std::vector<std::string>& more) {
    m_statuses.clear();
    CheckOutcome outcome = echo(address, address);  // the first status, always
    for (const std::string& server : more) {
        const CheckOutcome o = further(server);
        if (o == CheckOutcome::passed || outcome == CheckOutcome::passed)
            outcome = CheckOutcome::passed;
        else if (o == CheckOutcome::not_judged)
            outcome = CheckOutcome::not_judged;
    }
    return outcome;
}

// A further server: a name is resolved first; host:port is a TCP handshake.
CheckOutcome ServerCheck::further(const std::string& text) {
    const auto server = parse_server_address(text);
    if (!server || !m_net) return echo(text, text);
    bool dotted = false;
    const std::uint32_t parsed = parse_ip_address(server->host, &dotted);
    std::uint32_t address = parsed;
    if (!dotted) {
        const Result<std::uint32_t> found = m_net->resolve(server->host, kResolveMs);
        if (!found) {
            m_statuses.push_back({text, kUnresolvedStatus});
            m_log.append_line(unresolved_status_text() + lines::ping_middle + text);
            return CheckOutcome::failed;
        }
        address = *found;
    }
    if (server->port == 0) {
        const std::string dotted_text =
            std::to_string(address & 0xFF) + "." + std::to_string((address >> 8) & 0xFF) + "." +
            std::to_string((address >> 16) & 0xFF) + "." + std::to_string(address >> 24);
        return echo(dotted_text, text);
    }
    const Result<Handshake> shake = m_net->connect(address, server->port, kHandshakeMs);
    m_log.report("tcp", shake ? done() : failed(shake.error()));
    if (!shake) return CheckOutcome::not_judged;
    m_statuses.push_back({text, handshake_status(*shake)});
    m_log.append_line(handshake_status_text(*shake) + "  tcp " + text);
    return *shake == Handshake::connected ? CheckOutcome::passed : CheckOutcome::failed;
}

CheckOutcome ServerCheck::echo(const std::string& address, const std::string& shown) {
    const Result<EchoReply> reply = ping_host(m_icmp, address);
    // The system would not let the echo out: the server was not judged, and resetting a
    // healthy PC every cycle would not mend a local setting. The report says what would.
    m_log.report("ping", reply ? done() : failed(reply.error()));
    const int status = reply ? reply->status : ip_status::general_failure;
    m_statuses.push_back({shown, status});
    m_log.append_line(ping_status_text(status) + lines::ping_middle + shown);
    if (!reply) return CheckOutcome::not_judged;
    return status == ip_status::success ? CheckOutcome::passed : CheckOutcome::failed;
}

}  // namespace vudizoda
