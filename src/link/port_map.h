#pragma once

#include <memory>
#include <string>

namespace vudizoda {

// Port number (1..16) -> device the serial facility opens.
class PortMap {
public:
    virtual ~PortMap() = default;
    virtual std::string device(int number) const = 0;
};

// The environment variable that names a folder of links com1..com16; it overrides the default.
inline constexpr const char* kPortsDirVariable = "VUDIZODA_PORTS_DIR";

// The system's own numbering: windows_port_device on Windows; on Linux see below.
std::unique_ptr<PortMap> make_system_port_map();

// Port n is the entry "com<n>" of a folder (what VUDIZODA_PORTS_DIR names).
std::unique_ptr<PortMap> make_folder_port_map(std::string folder);

// COM1..COM9 as they are; COM10 and above in the \\.\ form that opening a file needs for them.
std::string windows_port_device(int number);

// Windows: as above. Linux: ports 1..8 are /dev/ttyUSB0..7 and ports 9..16 are /dev/ttyACM0..7,
// unless VUDIZODA_PORTS_DIR names a folder, where port n is the entry "com<n>".
std::unique_ptr<PortMap> make_default_port_map();

}  // namespace vudizoda
