// A typed custom reset time: any text is judged without harm, an accepted number is always
// 8..60, and for numbers short enough to be exact in a double the verdict agrees with
// reading the number with strtod and rounding it half to even.

#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "link/custom_seconds.h"

using namespace vudizoda;
using fuzz::require;

namespace {

// The leading number as the dialog reads it: blanks, a sign, digits, one decimal point.
std::string leading_number(std::string_view text, int* digits) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::string out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) out += text[i++];
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            out += c;
            ++*digits;
        } else if (c == '.' && !point) {
            out += c;
            point = true;
        } else {
            break;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const CustomSeconds r = read_custom_seconds(text);
    if (r.verdict == CustomSeconds::Verdict::accepted)
        require(r.seconds >= 8 && r.seconds <= 60, "an accepted time lies in 8..60");

    int digits = 0;
    const std::string number = leading_number(text, &digits);
    if (digits == 0 || digits > 15) return 0;
    std::fesetround(FE_TONEAREST);
    const double rounded = std::nearbyint(std::strtod(number.c_str(), nullptr));
    CustomSeconds::Verdict expected = CustomSeconds::Verdict::out_of_range;
    if (rounded == 0) expected = CustomSeconds::Verdict::not_a_number;
    else if (rounded >= 8 && rounded <= 60) expected = CustomSeconds::Verdict::accepted;
    require(r.verdict == expected, "the verdict of the rounded leading number");
    if (expected == CustomSeconds::Verdict::accepted)
        require(r.seconds == static_cast<int>(rounded), "the seconds of the rounded number");
    return 0;
}
