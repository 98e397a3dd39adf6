#include "link/custom_seconds.h"

#include <cstddef>

namespace vudizoda {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// Rounded magnitude of the number at text[i...], capped at 1000: a byte is all that is ever
// compared, so thousands of digits never need more than this.
int rounded_magnitude(std::string_view text, std::size_t i) {
    constexpr int cap = 1000;
    int whole = 0;
    for (; i < text.size() && is_digit(text[i]); ++i)
        if (whole < cap) whole = whole * 10 + (text[i] - '0');
    if (whole >= cap) return cap;
    if (i >= text.size() || text[i] != '.') return whole;
    ++i;
    if (i >= text.size() || !is_digit(text[i])) return whole;
    const int first = text[i] - '0';
    bool more = false;  // any non-zero digit after the first decides a tie
    for (++i; i < text.size() && is_digit(text[i]); ++i) more = more || text[i] != '0';
    const bool up = first > 5 || (first == 5 && (more || whole % 2 == 1));
    return whole + (up ? 1 : 0);
}

}  // namespace

CustomSeconds read_custom_seconds(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

    const int magnitude = rounded_magnitude(text, i);
    if (magnitude == 0) return {CustomSeconds::Verdict::not_a_number};
    if (negative || magnitude < kCustomSecondsMin || magnitude > kCustomSecondsMax) return {CustomSeconds::Verdict::out_of_range};
    return {CustomSeconds::Verdict::accepted, magnitude};
}

}  // namespace vudizoda
