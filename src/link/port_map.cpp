#include "link/port_map.h"

#include <cstdlib>
#include <string>

namespace vudizoda {
namespace {

class FolderPortMap final : public PortMap {
public:
    explicit FolderPortMap(std::string folder) : m_folder(std::move(folder)) {}
    std::string device(int number) const override {
        return m_folder + "/com" + std::to_string(number);
    }

private:
    std::string m_folder;
};

}  // namespace

std::string windows_port_device(int number) {
    const std::string name = "COM" + std::to_string(number);
    // Only COM1..COM9 are reserved names in every path; the others need the device namespace.
    return number >= 1 && number <= 9 ? name : "\\\\.\\" + name;
}

std::unique_ptr<PortMap> make_default_port_map() {
    if (const char* dir = std::getenv(kPortsDirVariable); dir && *dir)
        return std::make_unique<FolderPortMap>(dir);
    return make_system_port_map();
}

}  // namespace vudizoda
