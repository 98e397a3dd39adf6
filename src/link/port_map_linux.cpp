#include <string>

#include "link/port_map.h"

namespace vudizoda {
namespace {

class LinuxPortMap final : public PortMap {
public:
    std::string device(int number) const override {
        // USB serial adapters first, then CDC-ACM devices; a single board is found either way.
        if (number <= 8) return "/dev/ttyUSB" + std::to_string(number - 1);
        return "/dev/ttyACM" + std::to_string(number - 9);
    }
};

}  // namespace

std::unique_ptr<PortMap> make_system_port_map() { return std::make_unique<LinuxPortMap>(); }

}  // namespace vudizoda
