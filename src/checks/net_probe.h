#pragma once

// What the server check needs of the network beside the echo: a name turned into an address
// within a limit, and a TCP handshake for networks that filter ICMP.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"

namespace vudizoda {

enum class Handshake { connected, refused, timed_out };

class NetProbe {
public:
    virtual ~NetProbe() = default;
    // An IPv4 address for a host name, first octet in the lowest byte (as parse_ip_address);
    // a failure when there is none within timeout_ms.
    virtual Result<std::uint32_t> resolve(const std::string& name, int timeout_ms) = 0;
    // A TCP handshake with address:port within timeout_ms; a failure when it cannot even be
    // tried (no socket).
    virtual Result<Handshake> connect(std::uint32_t address, int port, int timeout_ms) = 0;
};

std::unique_ptr<NetProbe> make_system_net_probe();

// The system's lookup of a name's first IPv4 address (getaddrinfo, alike in POSIX and
// Winsock; Winsock must have been started). It has no time limit of its own.
std::optional<std::uint32_t> getaddrinfo_ipv4(const std::string& host);

// A lookup that has no time limit of its own (getaddrinfo), run on a thread of its own: one
// that outlasts timeout_ms is left to finish there while the check goes on.
Result<std::uint32_t> resolve_within(
    const std::string& name, int timeout_ms,
    std::function<std::optional<std::uint32_t>(const std::string&)> lookup);

// One more server beside Text3: "host" is pinged, "host:port" gets a TCP handshake.
struct ServerAddress {
    std::string host;
    int port = 0;  // 0: an echo
};
// Nothing when the text is neither (an empty host, a port that is not 1 to 65535, a blank).
std::optional<ServerAddress> parse_server_address(std::string_view text);

// The status codes beside the echo's, as Windows numbers them: a refused handshake, one that
// timed out (the echo's own code for no answer), a name that was not found.
inline constexpr int kRefusedStatus = 10061;
inline constexpr int kUnansweredStatus = 11010;
inline constexpr int kUnresolvedStatus = 11001;
int handshake_status(Handshake h);

// The status line's text for a handshake: "0[tcp connected]", "10061[tcp refused]",
// "11010[tcp timed out]"; and for a name that did not resolve, "11001[host not found]".
std::string handshake_status_text(Handshake h);
std::string unresolved_status_text();

}  // namespace vudizoda
