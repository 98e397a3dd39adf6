#pragma once

// The number at the start of a typed text, as the old runtime's readers took it: leading
// blanks, a sign, digits, a point and more digits; the rest is ignored. Each reader rounds it
// by its own documented rule.

#include <cstddef>
#include <string_view>

namespace vudizoda {

struct LeadingDecimal {
    bool negative = false;
    std::string_view whole;     // the digits before the point (maybe none)
    std::string_view fraction;  // the digits after it (maybe none)
};

LeadingDecimal leading_decimal(std::string_view text);

// Whether the fraction rounds the whole part up: half up looks at the first digit only; half to
// even also at the digits after it and, for an exact half, at whether the whole part is odd.
bool rounds_up_half_up(const LeadingDecimal& d);
bool rounds_up_half_even(const LeadingDecimal& d);

// A number read whole (with its exponent) rounded as the old runtime rounded: to the nearest
// whole number, a half to the even one.
double round_half_even(double x);

}  // namespace vudizoda
