#pragma once

#include <memory>

#include "link/port_map.h"
#include "link/serial_port.h"

namespace vudizoda {

// The board's port through the Win32 communications API (Qt SerialPort is not built for
// Windows here): \\.\COMn opened unshared, read-write (the line settings are read through it;
// only bytes are written to the board), 9600 baud, no parity, 8 data bits, 1 stop bit, no
// handshaking. Windows only.
class Win32SerialPort final : public SerialPort {
public:
    explicit Win32SerialPort(std::unique_ptr<PortMap> map);
    ~Win32SerialPort() override;
    Win32SerialPort(const Win32SerialPort&) = delete;
    Win32SerialPort& operator=(const Win32SerialPort&) = delete;

    void set_port(int number) override;
    int port() const override { return m_number; }
    void open() override;
    void close() override;
    bool is_open() const override { return m_handle != nullptr; }
    void write(std::string_view bytes) override;

private:
    [[noreturn]] void fail(SerialError::Kind kind, const std::string& what) const;

    std::unique_ptr<PortMap> m_map;
    void* m_handle = nullptr;  // HANDLE; null while closed
    int m_number = 1;
};

// Which of the three cases a Win32 error code of opening a port is.
SerialError::Kind serial_open_error_kind(unsigned long code);

}  // namespace vudizoda
