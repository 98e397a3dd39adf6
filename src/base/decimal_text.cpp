/*
 * Reads the number at a text's start as views of its digits, never converted, and decides from
 * those digits whether it rounds up, half up or half to even; doubles round half to even.
 */
#include "base/decimal_text.h"

#include <cmath>

namespace vudizoda {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view digits_at(std::string_view text, std::size_t& i) {
    const std::size_t start = i;
    while (i < text.size() && is_digit(text[i])) ++i;
    return text.substr(start, i - start);
}

}  // namespace

LeadingDecimal leading_decimal(std::string_view text) {
    LeadingDecimal d;
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // Only one sign is read: "--5" gives no digits at all.
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    d.whole = digits_at(text, i);
    if (i < text.size() && text[i] == '.') {
        ++i;
        d.fraction = digits_at(text, i);
    }
    return d;
}

bool rounds_up_half_up(const LeadingDecimal& d) {
    return !d.fraction.empty() && d.fraction[0] >= '5';
}

bool rounds_up_half_even(const LeadingDecimal& d) {
    if (d.fraction.empty() || d.fraction[0] < '5') return false;
    if (d.fraction[0] > '5') return true;
    for (const char c : d.fraction.substr(1))
        if (c != '0') return true;  // past the half
    // An exact half goes up only from an odd whole part: 2.5 stays 2, 3.50 becomes 4.
    const bool odd = !d.whole.empty() && (d.whole.back() - '0') % 2 == 1;
    return odd;
}

double round_half_even(double x) {
    // For 2.5, x/2 = 1.25 rounds to 1, giving 2; std::round alone would give 3.
    if (std::fabs(x - std::trunc(x)) == 0.5) return 2.0 * std::round(x / 2.0);
    return std::round(x);
}

}  // namespace vudizoda
