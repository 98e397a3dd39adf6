/*
 * Windows port numbering: PortMap hands each port number to windows_port_device for its device
 * name.
 */
#include "link/port_map.h"

namespace vudizoda {
namespace {

class WindowsPortMap final : public PortMap {
public:
    std::string device(int number) const override { return windows_port_device(number); }
};

}  // namespace

std::unique_ptr<PortMap> make_system_port_map() { return std::make_unique<WindowsPortMap>(); }

}  // namespace vudizoda
