/*
 * Turns port numbers into device paths: a folder map appends com<n>, Windows numbers above 9 get
 * the device prefix, and the default map prefers the environment folder.
 */
#include "link/port_map.h"

#include <cstdlib>
#include <string>
#include <utility>

namespace vudizoda {
namespace {

class FolderPortMap final : public PortMap {
public:
    explicit FolderPortMap(std::string folder) : m_folder(std::move(folder)) {}
    std::string device(int number) const override {
        // No range check: folder /x and port 12 give /x/com12, and port 0 gives /x/com0.
        return m_folder + "/com" + std::to_string(number);
    }

private:
    std::string m_folder;
};

}  // namespace

std::unique_ptr<PortMap> make_folder_port_map(std::string folder) {
    return std::make_unique<FolderPortMap>(std::move(folder));
}

std::string windows_port_device(int number) {
    const std::string name = "COM" + std::to_string(number);
    // Only COM1..COM9 are reserved names in every path; the others need the device namespace.
    return number >= 1 && number <= 9 ? name : "\\\\.\\" + name;
}

std::unique_ptr<PortMap> make_default_port_map() {
    // An empty value counts as unset.
    if (const char* dir = std::getenv(kPortsDirVariable); dir && *dir)
        return make_folder_port_map(dir);
    return make_system_port_map();
}

}  // namespace vudizoda
