#include "link/custom_seconds.h"

#include <gtest/gtest.h>

#include <string>

namespace vudizoda {
namespace {

using V = CustomSeconds::Verdict;

struct Case {
    std::string text;
    V verdict;
    int seconds = 0;
};

std::ostream& operator<<(std::ostream& os, const Case& c) {
    return os << '"' << (c.text.size() > 40 ? c.text.substr(0, 40) + "..." : c.text) << '"';
}

class ReadCustomSeconds : public ::testing::TestWithParam<Case> {};

TEST_P(ReadCustomSeconds, JudgesTheLeadingNumber) {
    const Case& c = GetParam();
    const CustomSeconds r = read_custom_seconds(c.text);
    EXPECT_EQ(r.verdict, c.verdict);
    if (c.verdict == V::accepted) {
        EXPECT_EQ(r.seconds, c.seconds);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadCustomSeconds,
    ::testing::Values(
        // Nothing that reads as a number, or a number that rounds to 0.
        Case{"", V::not_a_number}, Case{"abc", V::not_a_number}, Case{"0", V::not_a_number},
        Case{"-", V::not_a_number}, Case{".", V::not_a_number}, Case{"0.5", V::not_a_number},
        Case{"-0.4", V::not_a_number}, Case{"  x12", V::not_a_number},
        // Numbers outside 8..60, whether in a byte or not.
        Case{"1", V::out_of_range}, Case{"7", V::out_of_range}, Case{"61", V::out_of_range},
        Case{"255", V::out_of_range}, Case{"256", V::out_of_range}, Case{"-8", V::out_of_range},
        Case{"-300.7", V::out_of_range}, Case{"60.6", V::out_of_range},
        Case{"7.4999", V::out_of_range},
        // Accepted, read up to the first character that cannot continue the number.
        Case{"8", V::accepted, 8}, Case{"60", V::accepted, 60}, Case{"12abc", V::accepted, 12},
        Case{" \t+30", V::accepted, 30}, Case{"30.", V::accepted, 30}, Case{"1e5", V::out_of_range},
        Case{"12.5.9", V::accepted, 12}, Case{"20 5", V::accepted, 20},
        // Half to even; anything past the half rounds up.
        Case{"7.5", V::accepted, 8}, Case{"8.5", V::accepted, 8}, Case{"60.5", V::accepted, 60},
        Case{"8.5000001", V::accepted, 9}, Case{"59.50", V::accepted, 60},
        // Long input: digits that overflow any integer or double, and a long tail.
        Case{std::string(10000, '9'), V::out_of_range},
        Case{std::string("-").append(400, '9'), V::out_of_range},
        Case{std::string(9998, '0') + "12", V::accepted, 12},
        Case{std::string("30.").append(9997, '0'), V::accepted, 30},
        Case{std::string(10000, 'a'), V::not_a_number}));

}  // namespace
}  // namespace vudizoda
