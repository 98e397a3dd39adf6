#pragma once

#include <string_view>

namespace vudizoda {

inline constexpr const char* kCustomSecondsNotANumber = "输入不是数值错误";
inline constexpr const char* kCustomSecondsOutOfRange = "输入范围错误(不在8-60)";

// The board's custom reset times, in seconds.
inline constexpr int kCustomSecondsMin = 8;
inline constexpr int kCustomSecondsMax = 60;

// What a typed custom reset time amounts to.
struct CustomSeconds {
    enum class Verdict { accepted, not_a_number, out_of_range };
    Verdict verdict;
    int seconds = 0;  // 8..60 when accepted
};

// Reads the decimal number at the start of the text (leading blanks, an optional sign, digits
// and one decimal point; the rest is ignored, text without a number counts as 0), rounds it
// half to even and judges it: 0 is not a number, 8 to 60 is accepted, anything else,
// negative or beyond a byte included, is out of range. Any length of text is fine.
CustomSeconds read_custom_seconds(std::string_view text);

}  // namespace vudizoda
