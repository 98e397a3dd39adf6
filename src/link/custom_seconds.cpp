#include "link/custom_seconds.h"

#include <cstddef>

#include "base/decimal_text.h"

namespace vudizoda {
namespace {

// Rounded magnitude, capped at 1000: a byte is all that is ever compared, so thousands of
// digits never need more than this.
int rounded_magnitude(const LeadingDecimal& d) {
    constexpr int cap = 1000;
    int whole = 0;
    for (const char c : d.whole)
        if (whole < cap) whole = whole * 10 + (c - '0');
    if (whole >= cap) return cap;
    return whole + (rounds_up_half_even(d) ? 1 : 0);
}

}  // namespace

CustomSeconds read_custom_seconds(std::string_view text) {
    const LeadingDecimal d = leading_decimal(text);
    const int magnitude = rounded_magnitude(d);
    if (magnitude == 0) return {CustomSeconds::Verdict::not_a_number};
    if (d.negative || magnitude < kCustomSecondsMin || magnitude > kCustomSecondsMax)
        return {CustomSeconds::Verdict::out_of_range};
    return {CustomSeconds::Verdict::accepted, magnitude};
}

}  // namespace vudizoda
