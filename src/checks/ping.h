#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vudizoda {

// The echo reply of one ping.
struct EchoReply {
    std::uint32_t address = 0;     // address that replied, network byte order in memory
    std::int32_t status = 0;       // 0 = a reply arrived
    std::uint32_t reply_time = 0;  // milliseconds
    std::array<std::uint8_t, 250> data{};
};

namespace ip_status {
inline constexpr std::int32_t success = 0;
inline constexpr std::int32_t dest_net_unreachable = 11002;
inline constexpr std::int32_t dest_host_unreachable = 11003;
inline constexpr std::int32_t timed_out = 11010;
inline constexpr std::int32_t bad_destination = 11018;
inline constexpr std::int32_t general_failure = 11050;
}  // namespace ip_status

// How long ping_host waits for the answer.
inline constexpr int echo_timeout_ms = 200;

// Sends one ICMP echo. address is as parse_ip_address returns it (first octet in the lowest
// byte). Fills reply.status/reply_time/address; returns true when a reply arrived.
class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;
    virtual bool echo(std::uint32_t address, std::string_view request_data, int timeout_ms,
                      EchoReply& reply) = 0;
    // True when the last echo failed (general failure) because the system would not let this
    // program send ICMP at all; the caller then shows ping_permission_hint() once per run.
    virtual bool permission_denied() const { return false; }
};

// Dotted decimal -> address with the first part in the lowest byte; 0 unless exactly four
// parts. *valid (optional) tells whether every part was a number; when one is not, the
// result is 0. A part is a decimal number (sign, fraction and exponent allowed, blanks
// around it ignored), rounded half to even, of which the lowest 8 bits count.
std::uint32_t parse_ip_address(std::string_view text, bool* valid = nullptr);

// One echo with "My Request" and a 200 ms limit. The reply's status says how the server
// answered (0: it did, with reply_time); an address that is not valid or is 0.0.0.0 has
// bad_destination and sends nothing. A failure: the system forbids this program ICMP, so the
// echo was not sent and nothing was learnt about the server; the reason is
// ping_permission_hint().
Result<EchoReply> ping_host(IcmpEcho& icmp, std::string_view address);

// "0[ip success]", "11010[ip req timed out]", ...
std::string ping_status_text(std::int32_t status);

// Which socket the Linux backend sends with: the unprivileged datagram socket where the
// system allows it, else a raw one (automatic); tests force one kind. Windows ignores it.
enum class IcmpSocketKind { automatic, datagram, raw };

std::unique_ptr<IcmpEcho> make_system_icmp_echo(IcmpSocketKind kind = IcmpSocketKind::automatic);

// One line, without line end, telling the user what to change so that the echo may be sent.
std::string ping_permission_hint();

}  // namespace vudizoda
