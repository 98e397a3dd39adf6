#include "link/port_map.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace vudizoda {
namespace {

TEST(PortMap, WindowsNamesUseTheDeviceNamespaceFromCom10On) {
    const std::pair<int, std::string> cases[] = {
        {1, "COM1"},
        {9, "COM9"},
        {10, "\\\\.\\COM10"},
        {16, "\\\\.\\COM16"},
    };
    for (const auto& [number, device] : cases) EXPECT_EQ(windows_port_device(number), device);
}

TEST(PortMap, SystemMapGivesEachPortItsOwnDevice) {
    const auto map = make_system_port_map();
    for (int i = 1; i <= 16; ++i) {
        for (int j = i + 1; j <= 16; ++j)
            EXPECT_NE(map->device(i), map->device(j)) << i << " " << j;
    }
}

}  // namespace
}  // namespace vudizoda
