/*
 * Checks that box_display_text turns each "\r\n" and each lone "\r" into one "\n", and leaves "\n"
 * and empty text as they are.
 */
#include "supervisor/program_end.h"

#include <gtest/gtest.h>

namespace vudizoda::testing {
namespace {

TEST(BoxDisplayText, EveryWindowsLineBreakBecomesOne) {
    const std::pair<const char*, const char*> cases[] = {
        {"a\rb\rc", "a\nb\nc"},
        {"a\r\nb\nc\r", "a\nb\nc\n"},
        {"a\r\rb", "a\n\nb"},
        {"", ""},
    };
    for (const auto& [text, shown] : cases) EXPECT_EQ(box_display_text(text), shown) << text;
}

}  // namespace
}  // namespace vudizoda::testing
