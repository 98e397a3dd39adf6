#include "checks/net_probe.h"

#include <charconv>

namespace vudizoda {

std::optional<ServerAddress> parse_server_address(std::string_view text) {
    if (text.empty() || text.find_first_of(" \t\r\n") != std::string_view::npos)
        return std::nullopt;
    const auto colon = text.rfind(':');
    if (colon == std::string_view::npos) return ServerAddress{std::string(text), 0};
    const std::string_view host = text.substr(0, colon);
    const std::string_view digits = text.substr(colon + 1);
    int port = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), port);
    if (host.empty() || host.find(':') != std::string_view::npos || error != std::errc{} ||
        end != digits.data() + digits.size() || port < 1 || port > 65535)
        return std::nullopt;
    return ServerAddress{std::string(host), port};
}

std::string handshake_status_text(Handshake h) {
    switch (h) {
        case Handshake::connected:
            return "0[tcp connected]";
        case Handshake::refused:
            return "10061[tcp refused]";
        case Handshake::timed_out:
            break;
    }
    return "11010[tcp timed out]";
}

std::string unresolved_status_text() { return "11001[host not found]"; }

}  // namespace vudizoda
