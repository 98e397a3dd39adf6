/*
 * Turns server text into a host and a port, a host name into an IPv4 address within a time limit,
 * and handshake outcomes into Windows-style status codes and text. resolve_within runs a lookup
 * such as getaddrinfo_ipv4 on a detached thread, and that thread and the waiting caller share
 * state, so either one may finish first.
 */
#include "checks/net_probe.h"

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <netdb.h>
#include <netinet/in.h>
#endif

namespace vudizoda {

std::optional<std::uint32_t> getaddrinfo_ipv4(const std::string& host) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::optional<std::uint32_t> address;
    // Only the first result is used, and the list is freed only when the lookup returned one.
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) == 0 && found) {
        // In memory the network order puts the first octet in the lowest byte.
        address = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
        freeaddrinfo(found);
    }
    return address;
}

std::optional<ServerAddress> parse_server_address(std::string_view text) {
    if (text.empty() || text.find_first_of(" \t\r\n") != std::string_view::npos)
        return std::nullopt;
    // The last colon splits host from port; "example.org:8080" gives port 8080, while "fe80::1" is
    // refused for the colon left in its host.
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return ServerAddress{std::string(text), 0};
    const std::string_view host = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    // Example: "db:0" and "db:70000" fall outside the range, "db:" has no digits, and "db:8x"
    // stops before the end.
    if (host.empty() || host.find(':') != std::string_view::npos || error != std::errc{} ||
        end != digits.data() + digits.size() || port < 1 || port > 65535)
        return std::nullopt;
    return ServerAddress{std::string(host), port};
}

int handshake_status(Handshake h) {
    switch (h) {
        case Handshake::connected:
            return 0;
        case Handshake::refused:
            return kRefusedStatus;
        case Handshake::timed_out:
            break;
    }
    // Reached for timed_out and for any value outside the enum.
    return kUnansweredStatus;
}

std::string handshake_status_text(Handshake h) {
    const char* what = h == Handshake::connected ? "[tcp connected]"
                       : h == Handshake::refused ? "[tcp refused]"
                                                 : "[tcp timed out]";
    return std::to_string(handshake_status(h)) + what;
}

Result<std::uint32_t> resolve_within(
    const std::string& name, int timeout_ms,
    std::function<std::optional<std::uint32_t>(const std::string&)> lookup) {
    struct Lookup {
        std::mutex lock;
        std::condition_variable done;
        bool finished = false;
        std::optional<std::uint32_t> address;
    };
    // Shared ownership: a lookup that outlasts the wait still writes into live state after this
    // function has returned.
    auto state = std::make_shared<Lookup>();
    // name is copied and lookup moved into the thread, so both outlive the caller's arguments.
    std::thread([state, name, lookup = std::move(lookup)] {
        const std::optional<std::uint32_t> address = lookup(name);
        std::lock_guard<std::mutex> guard(state->lock);
        state->address = address;
        state->finished = true;
        state->done.notify_all();
    }).detach();
    std::unique_lock<std::mutex> guard(state->lock);
    // The predicate covers spurious wakeups and a result that arrived before the wait began.
    if (!state->done.wait_for(guard, std::chrono::milliseconds(timeout_ms),
                              [&] { return state->finished; }))
        return Result<std::uint32_t>::failure("no answer for " + name + " in time");
    // A lookup that finished with no address is reported apart from one that ran out of time.
    if (!state->address) return Result<std::uint32_t>::failure("no address for " + name);
    return *state->address;
}

std::string unresolved_status_text() {
    return std::to_string(kUnresolvedStatus) + "[host not found]";
}

}  // namespace vudizoda
