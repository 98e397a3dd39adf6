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

class SystemPortMap final : public PortMap {
public:
    std::string device(int number) const override {
#ifdef _WIN32
        return "COM" + std::to_string(number);
#else
        // USB serial adapters first, then CDC-ACM devices; a single board is found either way.
        if (number <= 8) return "/dev/ttyUSB" + std::to_string(number - 1);
        return "/dev/ttyACM" + std::to_string(number - 9);
#endif
    }
};

}  // namespace

std::unique_ptr<PortMap> make_default_port_map() {
    if (const char* dir = std::getenv(kPortsDirVariable); dir && *dir)
        return std::make_unique<FolderPortMap>(dir);
    return std::make_unique<SystemPortMap>();
}

}  // namespace vudizoda
