// The Windows graphics backend: WMI's video controllers, read twice the same way.
#include <gtest/gtest.h>

#include "checks/graphics.h"

namespace vudizoda {
namespace {

TEST(GraphicsWindows, QueryAnswersWithTheSameControllersEachTime) {
    const auto source = make_system_graphics_source();
    const auto first = source->controllers();
    ASSERT_TRUE(first.ok()) << "the video controller query failed";
    const auto second = source->controllers();
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(*first, *second);
    for (const std::string& name : *first) EXPECT_FALSE(name.empty());
}

}  // namespace
}  // namespace vudizoda
