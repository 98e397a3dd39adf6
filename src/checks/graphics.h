#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/result.h"

namespace vudizoda {

// The video controllers present now, in a stable order, by the names a user recognises. A
// failure when the query itself failed (not the same as "none"), saying what failed.
class GraphicsSource {
public:
    virtual ~GraphicsSource() = default;
    virtual Result<std::vector<std::string>> controllers() = 0;
};

// List1 entry: "0" + index + " : " + name, trimmed.
std::string graphics_entry_text(int index, const std::string& name);

// Linux: PCI display controllers (class 0x03) under sysfs_root, named through libpci.
// Windows: the video controllers WMI reports (sysfs_root is not used).
std::unique_ptr<GraphicsSource> make_system_graphics_source(const std::string& sysfs_root = "/sys");

}  // namespace vudizoda
