#pragma once

#include <QSerialPort>
#include <memory>

#include "link/port_map.h"
#include "link/serial_port.h"

namespace vudizoda {

// The board's port through Qt SerialPort: 9600 baud, no parity, 8 data bits, 1 stop bit, no
// handshaking, opened write-only.
class QtSerialPort final : public SerialPort {
public:
    explicit QtSerialPort(std::unique_ptr<PortMap> map);
    void set_port(int number) override;
    int port() const override { return m_number; }
    void open() override;
    void close() override;
    bool is_open() const override { return m_port.isOpen(); }
    void write(std::string_view bytes) override;

private:
    [[noreturn]] void fail(SerialError::Kind kind, const std::string& what) const;

    std::unique_ptr<PortMap> m_map;
    QSerialPort m_port;
    int m_number = 1;
};

}  // namespace vudizoda
