#include "base/computer_name.h"

#include <gtest/gtest.h>

namespace vudizoda {
namespace {

// The name becomes a folder below the log folder: it must never lead anywhere else.
TEST(ComputerName, SanitizedNameStaysOneFolderBelowTheLogFolder) {
    const std::pair<std::string, std::string> cases[] = {
        {"PC-01", "PC-01"},
        {"a/b", "a_b"},
        {"c:\\x", "c__x"},
        {"..", "_"},
        {".", "_"},
        {"../../etc", ".._.._etc"},
        {"tab\there", "tab_here"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(sanitize_folder_name(name), expected) << name;
}

}  // namespace
}  // namespace vudizoda
