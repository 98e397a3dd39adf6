#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace vudizoda {

// The echo reply record, persisted between checks by the main window.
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

// Sends one ICMP echo. address is as parse_ip_address returns it (first octet in the lowest
// byte). Fills reply.status/reply_time/address; returns true when a reply arrived.
class IcmpEcho {
public:
    virtual ~IcmpEcho() = default;
    virtual bool echo(std::uint32_t address, std::string_view request_data, int timeout_ms,
                      EchoReply& reply) = 0;
};

// Dotted decimal -> address with the first part in the lowest byte; 0 unless exactly four
// parts. *valid (optional) tells whether every part was a number.
std::uint32_t parse_ip_address(std::string_view text, bool* valid = nullptr);

// One echo with "My Request" and a 200 ms limit; returns the reply time or minus the status.
std::int32_t ping_host(IcmpEcho& icmp, std::string_view address, EchoReply& reply);

// "0[ip success]", "11010[ip req timed out]", ...
std::string ping_status_text(std::int32_t status);

std::unique_ptr<IcmpEcho> make_system_icmp_echo();

}  // namespace vudizoda
