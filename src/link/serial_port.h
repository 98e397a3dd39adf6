#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vudizoda {

// A serial failure; the message names the port.
class SerialError : public std::runtime_error {
public:
    enum class Kind { held, no_such_port, other };
    SerialError(Kind kind, int port, const std::string& what)
        : std::runtime_error(what), m_kind(kind), m_port(port) {}
    Kind kind() const { return m_kind; }
    int port() const { return m_port; }

private:
    Kind m_kind;
    int m_port;
};

// The board's serial port (the program's MSComm1): numbered 1..16, 9600 8N1, write only.
class SerialPort {
public:
    virtual ~SerialPort() = default;
    virtual void set_port(int number) = 0;
    virtual int port() const = 0;
    virtual void open() = 0;  // throws SerialError
    virtual void close() = 0;
    virtual bool is_open() const = 0;
    virtual void write(std::string_view bytes) = 0;  // throws SerialError
};

class PortMap;
// The system's serial facility over a port numbering: Qt SerialPort on Linux, the Win32
// communications API on Windows.
std::unique_ptr<SerialPort> make_system_serial_port(std::unique_ptr<PortMap> map);

}  // namespace vudizoda
