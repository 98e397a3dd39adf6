/*
 * Turns dotted addresses into the first-octet-lowest-byte form, runs one guarded echo and names
 * echo statuses. parse_ip_address splits the text on dots, reads each part through read_number and
 * part_byte, and packs the first four bytes. ping_host refuses invalid or zero addresses before
 * asking the IcmpEcho, and turns a permission refusal into a failure carrying
 * ping_permission_hint().
 */
#include "checks/ping.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

#include "base/decimal_text.h"

namespace vudizoda {
namespace {

constexpr std::string_view request_data = "My Request";

// Strips spaces and tabs only; an all-blank part becomes empty, which read_number rejects.
std::string_view trim_blanks(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// n dots give n + 1 parts, empty ones kept: "1..2" gives "1", "", "2", and "" gives one empty
// part.
std::vector<std::string_view> split_parts(std::string_view text) {
    std::vector<std::string_view> parts;
    for (auto dot = text.find('.'); dot != std::string_view::npos; dot = text.find('.')) {
        parts.push_back(text.substr(0, dot));
        text.remove_prefix(dot + 1);
    }
    parts.push_back(text);
    return parts;
}

std::optional<double> read_number(std::string_view part) {
    part = trim_blanks(part);
    bool negative = false;
    if (!part.empty() && (part.front() == '+' || part.front() == '-')) {
        negative = part.front() == '-';
        part.remove_prefix(1);
    }
    // from_chars would also take "inf", "nan" and a second sign; a number starts with a digit.
    if (part.empty() || part.front() < '0' || part.front() > '9') return std::nullopt;
    double value = 0;
    const auto [end, error] =
        std::from_chars(part.data(), part.data() + part.size(), value, std::chars_format::general);
    if (error != std::errc{} || end != part.data() + part.size()) return std::nullopt;
    return negative ? -value : value;
}

// Lowest 8 bits of the nearest whole number, two's complement for negatives (-1 -> 255).
std::optional<std::uint8_t> part_byte(std::string_view part) {
    const auto number = read_number(part);
    if (!number) return std::nullopt;
    // fmod keeps the dividend's sign, so only negatives need the +256; 300 gives 44 directly.
    double low = std::fmod(round_half_even(*number), 256.0);
    if (low < 0) low += 256.0;
    return static_cast<std::uint8_t>(low);
}

}  // namespace

std::uint32_t parse_ip_address(std::string_view text, bool* valid) {
    const auto parts = split_parts(text);
    bool all_numbers = true;
    std::uint32_t address = 0;
    // Every part is read, even past the fourth, so *valid covers them all; "1.2.3.4.5" is valid
    // yet returns 0.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto byte = part_byte(parts[i]);
        if (!byte) {
            all_numbers = false;
        } else if (i < 4) {
            address |= std::uint32_t{*byte} << (8 * i);
        }
    }
    if (valid) *valid = all_numbers;
    return all_numbers && parts.size() == 4 ? address : 0;
}

Result<EchoReply> ping_host(IcmpEcho& icmp, std::string_view address) {
    EchoReply reply;
    bool valid = false;
    const std::uint32_t destination = parse_ip_address(address, &valid);
    if (!valid || destination == 0) {
        // 0.0.0.0 is answered by this very machine on Linux: a blank or broken setting must
        // never read as a live server.
        reply.status = ip_status::bad_destination;
        return reply;
    }
    // Any other failed echo still returns the reply, whose status tells what happened.
    if (!icmp.echo(destination, request_data, echo_timeout_ms, reply) && icmp.permission_denied())
        return Result<EchoReply>::failure(ping_permission_hint());
    return reply;
}

std::string ping_status_text(std::int32_t status) {
    // Statuses not listed below, the unreachable codes included, get this text.
    const char* message = "unknown  msg returned";
    switch (status) {
        case ip_status::success:
            message = "ip success";
            break;
        case 200:
            message = "ping timeout";
            break;
        case ip_status::timed_out:
            message = "ip req timed out";
            break;
    }
    return std::to_string(status) + "[" + message + "]";
}

}  // namespace vudizoda
