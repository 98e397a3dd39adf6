/*
 * Drives the board's port through Qt's QSerialPort, with a PortMap turning port numbers into
 * device names. set_port renames the device, and open applies 9600 8N1 and opens write-only.
 * Failures become a SerialError whose kind port scanning tells apart.
 */
#include "link/qt_serial_port.h"

#include <string>

#include "link/device_access.h"

namespace vudizoda {

std::unique_ptr<SerialPort> make_system_serial_port(std::unique_ptr<PortMap> map) {
    return std::make_unique<QtSerialPort>(std::move(map));
}

// Gives the QSerialPort port 1's device name, so open works before any set_port call.
QtSerialPort::QtSerialPort(std::unique_ptr<PortMap> map) : m_map(std::move(map)) {
    set_port(m_number);
}

// Closing first means is_open is false after any set_port, and the next open uses the new device.
void QtSerialPort::set_port(int number) {
    if (m_port.isOpen()) m_port.close();
    m_number = number;
    m_port.setPortName(QString::fromStdString(m_map->device(number)));
}

// With the Linux port map, a failure on port 3 reads "COM3 (/dev/ttyUSB2): " followed by the
// reason.
void QtSerialPort::fail(SerialError::Kind kind, const std::string& what) const {
    throw SerialError(
        kind, m_number,
        "COM" + std::to_string(m_number) + " (" + m_map->device(m_number) + "): " + what);
}

void QtSerialPort::open() {
    if (m_port.isOpen()) fail(SerialError::Kind::other, "port is already open");
    m_port.setBaudRate(QSerialPort::Baud9600);
    m_port.setDataBits(QSerialPort::Data8);
    m_port.setParity(QSerialPort::NoParity);
    m_port.setStopBits(QSerialPort::OneStop);
    m_port.setFlowControl(QSerialPort::NoFlowControl);
    if (m_port.open(QIODevice::WriteOnly)) return;

    const std::string device = m_map->device(m_number);
    const std::string reason = m_port.errorString().toStdString();
    // fail never returns, so no case falls through to the next.
    switch (m_port.error()) {
        case QSerialPort::DeviceNotFoundError:
            fail(SerialError::Kind::no_such_port, "no such port (" + reason + ")");
        case QSerialPort::PermissionError:
            // Qt reports a locked or busy port and a device the user may not open alike.
            if (device_access_denied(device))
                fail(SerialError::Kind::other,
                     "permission denied; the user must be allowed to use the port (on Debian: "
                     "the dialout group)");
            fail(SerialError::Kind::held, "port held by another program (" + reason + ")");
        default:
            fail(SerialError::Kind::other, reason);
    }
}

void QtSerialPort::close() {
    if (m_port.isOpen()) m_port.close();
}

// A short write throws. The loop then waits up to 1000 ms at a time until Qt's buffer is empty,
// and throws on any wait that times out.
void QtSerialPort::write(std::string_view bytes) {
    if (!m_port.isOpen()) fail(SerialError::Kind::other, "write on a closed port");
    const auto size = static_cast<qint64>(bytes.size());
    if (m_port.write(bytes.data(), size) != size)
        fail(SerialError::Kind::other, "write failed (" + m_port.errorString().toStdString() + ")");
    // No event loop runs during a command, so push the bytes out here.
    while (m_port.bytesToWrite() > 0) {
        if (!m_port.waitForBytesWritten(1000))
            fail(SerialError::Kind::other,
                 "write did not complete (" + m_port.errorString().toStdString() + ")");
    }
}

}  // namespace vudizoda
