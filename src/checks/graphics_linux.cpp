// Video controllers on Linux: the PCI display controllers that sysfs lists, named through
// libpci's copy of the PCI ID database.

// libpci's header declares its functions without C linkage of its own.
extern "C" {
#include <pci/pci.h>
}

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "checks/graphics.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

constexpr unsigned display_base_class = 0x03;

// libpci's own handler prints and calls exit(). We would rather the program's one error
// handler report it; libpci only calls this when it runs out of memory. The GNU attribute,
// not [[noreturn]]: libpci's pointer carries it in its type, and clang insists they match.
__attribute__((noreturn)) void pci_error(char* format, ...) {
    char text[256];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    throw std::runtime_error(std::string("libpci: ") + text);
}

// A stale or damaged pci.ids is not our problem to print about; the name falls back instead.
void pci_quiet(char*, ...) {}

struct PciAccessDeleter {
    void operator()(pci_access* access) const { pci_cleanup(access); }
};
using PciAccess = std::unique_ptr<pci_access, PciAccessDeleter>;

PciAccess open_name_database() {
    PciAccess access(pci_alloc());
    access->error = pci_error;
    access->warning = pci_quiet;
    access->debug = pci_quiet;
    // We never scan the bus, only look names up. Naming the sysfs method keeps pci_init from
    // probing for an access method, which ends the process where it finds none; this method's
    // set-up opens nothing.
    access->method = PCI_ACCESS_SYS_BUS_PCI;
    pci_init(access.get());
    return access;
}

// A sysfs attribute such as "0x030000\n"; std::nullopt if it cannot be read or is not that.
std::optional<unsigned> read_hex_attribute(const fs::path& file, unsigned max) {
    std::ifstream in(file);
    std::string text;
    if (!in || !std::getline(in, text) || !text.starts_with("0x")) return std::nullopt;
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data() + 2, end, value, 16);
    if (error != std::errc() || stop != end || stop == text.data() + 2 || value > max) {
        return std::nullopt;
    }
    return value;
}

// The device folders in address order ("0000:00:02.0" sorts as its address does).
std::optional<std::vector<fs::path>> list_devices(const fs::path& folder) {
    std::error_code error;
    fs::directory_iterator it(folder, error);
    std::vector<fs::path> devices;
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        devices.push_back(it->path());
    }
    if (error) return std::nullopt;
    std::sort(devices.begin(), devices.end());
    return devices;
}

std::string hex4(unsigned value) {
    char text[8];
    std::snprintf(text, sizeof text, "%04x", value);
    return text;
}

class SysfsGraphicsSource final : public GraphicsSource {
public:
    explicit SysfsGraphicsSource(const std::string& sysfs_root)
        : m_devices(fs::path(sysfs_root) / "bus" / "pci" / "devices"),
          m_names(open_name_database()) {}

    // Every entry is read in full or the whole query fails: an entry skipped because it
    // could not be read would look like a lost adapter and reset a healthy PC.
    Result<std::vector<std::string>> controllers() override {
        using Names = Result<std::vector<std::string>>;
        const auto devices = list_devices(m_devices);
        if (!devices) return Names::failure("cannot list " + m_devices.string());
        std::vector<std::string> names;
        for (const auto& device : *devices) {
            const auto pci_class = read_hex_attribute(device / "class", 0xffffff);
            if (!pci_class) return Names::failure("cannot read " + (device / "class").string());
            if ((*pci_class >> 16) != display_base_class) continue;
            const auto vendor_id = read_hex_attribute(device / "vendor", 0xffff);
            const auto device_id = read_hex_attribute(device / "device", 0xffff);
            if (!vendor_id || !device_id)
                return Names::failure("cannot read the IDs in " + device.string());
            names.push_back(name_of(*vendor_id, *device_id));
        }
        return names;
    }

private:
    // "Intel Corporation HD Graphics 620"; a device the database does not know yet reads
    // as lspci shows it, "Intel Corporation Device a7a0"; an unknown vendor as "PCI 1234:1111".
    std::string name_of(unsigned vendor_id, unsigned device_id) {
        char buffer[256];
        // NO_NUMBERS: a miss comes back as null rather than as libpci's own numeric text.
        if (const char* name =
                pci_lookup_name(m_names.get(), buffer, sizeof buffer,
                                PCI_LOOKUP_VENDOR | PCI_LOOKUP_DEVICE | PCI_LOOKUP_NO_NUMBERS,
                                int(vendor_id), int(device_id))) {
            return name;
        }
        if (const char* vendor =
                pci_lookup_name(m_names.get(), buffer, sizeof buffer,
                                PCI_LOOKUP_VENDOR | PCI_LOOKUP_NO_NUMBERS, int(vendor_id))) {
            return std::string(vendor) + " Device " + hex4(device_id);
        }
        return "PCI " + hex4(vendor_id) + ":" + hex4(device_id);
    }

    fs::path m_devices;
    PciAccess m_names;
};

}  // namespace

std::unique_ptr<GraphicsSource> make_system_graphics_source(const std::string& sysfs_root) {
    return std::make_unique<SysfsGraphicsSource>(sysfs_root);
}

}  // namespace vudizoda
