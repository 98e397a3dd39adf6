/*
 * Drives the board's port through the Win32 communications API, with a PortMap turning port
 * numbers into device names. open takes an unshared handle and classifies a failing CreateFile
 * with serial_open_error_kind, then sets 9600 8N1 and write timeouts. The handle stays in m_handle
 * until close, set_port or the destructor releases it.
 */
#include "link/win32_serial_port.h"

#include <windows.h>

#include <string>

#include "base/wide_text_windows.h"

namespace vudizoda {
namespace {

// "COM3" and "\\.\COM12" alike become "\\.\COMn": the device namespace takes every number.
std::wstring device_path(const std::string& device) {
    // Only names of four or more characters starting with COM or com get the prefix: "Com3" or a
    // bare "COM" pass unchanged.
    std::wstring path = widen(device);
    const bool plain_com =
        path.size() > 3 && (path.compare(0, 3, L"COM") == 0 || path.compare(0, 3, L"com") == 0);
    return plain_com ? L"\\\\.\\" + path : path;
}

}  // namespace

// The held codes make scan_ports show held_port_message and still list the port; no_such_port and
// other failures leave the port unlisted.
SerialError::Kind serial_open_error_kind(unsigned long code) {
    switch (code) {
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_BUSY:
            return SerialError::Kind::held;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_BAD_PATHNAME:
        case ERROR_INVALID_NAME:
        case ERROR_DEV_NOT_EXIST:
            return SerialError::Kind::no_such_port;
        default:
            return SerialError::Kind::other;
    }
}

std::unique_ptr<SerialPort> make_system_serial_port(std::unique_ptr<PortMap> map) {
    return std::make_unique<Win32SerialPort>(std::move(map));
}

Win32SerialPort::Win32SerialPort(std::unique_ptr<PortMap> map) : m_map(std::move(map)) {}

Win32SerialPort::~Win32SerialPort() { close(); }

// Closing first keeps m_handle from referring to a port other than m_number.
void Win32SerialPort::set_port(int number) {
    close();
    m_number = number;
}

void Win32SerialPort::fail(SerialError::Kind kind, const std::string& what) const {
    throw SerialError(
        kind, m_number,
        "COM" + std::to_string(m_number) + " (" + m_map->device(m_number) + "): " + what);
}

void Win32SerialPort::open() {
    if (m_handle) fail(SerialError::Kind::other, "port is already open");
    // A COM port is never shared: a second CreateFile fails while another program holds it.
    // Read access too: the line settings are read and set through it.
    HANDLE handle =
        CreateFileW(device_path(m_map->device(m_number)).c_str(), GENERIC_READ | GENERIC_WRITE, 0,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD code = GetLastError();
        const SerialError::Kind kind = serial_open_error_kind(code);
        const std::string reason = system_error_text(code);
        switch (kind) {
            case SerialError::Kind::held:
                fail(kind, "port held by another program (" + reason + ")");
            case SerialError::Kind::no_such_port:
                fail(kind, "no such port (" + reason + ")");
            default:
                fail(kind, reason);
        }
    }

    DCB dcb{};
    dcb.DCBlength = sizeof dcb;
    // These values let a write of n bytes take 2000 + 2 × n ms, so a 10-byte command times out
    // after 2020 ms.
    COMMTIMEOUTS timeouts{};
    // Bound every write: a stalled line must not stop the tick for good.
    timeouts.WriteTotalTimeoutConstant = 2000;
    timeouts.WriteTotalTimeoutMultiplier = 2;  // ms per byte; one byte at 9600 baud is ~1 ms
    // Starting from the current state keeps every field not set below as the driver had it.
    bool ok = GetCommState(handle, &dcb);
    if (ok) {
        dcb.BaudRate = CBR_9600;
        dcb.ByteSize = 8;
        dcb.Parity = NOPARITY;
        dcb.StopBits = ONESTOPBIT;
        dcb.fBinary = TRUE;
        dcb.fParity = FALSE;
        dcb.fOutxCtsFlow = FALSE;
        dcb.fOutxDsrFlow = FALSE;
        dcb.fDsrSensitivity = FALSE;
        dcb.fOutX = FALSE;
        dcb.fInX = FALSE;
        // DTR and RTS are held on while the port is open; neither takes part in flow control here.
        dcb.fDtrControl = DTR_CONTROL_ENABLE;
        dcb.fRtsControl = RTS_CONTROL_ENABLE;
        ok = SetCommState(handle, &dcb) && SetCommTimeouts(handle, &timeouts);
    }
    if (!ok) {
        // The error code is read before CloseHandle can change it. The handle is closed so that a
        // failed open leaves the port closed.
        const DWORD code = GetLastError();
        CloseHandle(handle);
        fail(SerialError::Kind::other, "cannot set 9600,n,8,1 (" + system_error_text(code) + ")");
    }
    // Set only when every step succeeded, so is_open is true only for a fully set-up port.
    m_handle = handle;
}

void Win32SerialPort::close() {
    if (!m_handle) return;
    CloseHandle(static_cast<HANDLE>(m_handle));
    m_handle = nullptr;
}

void Win32SerialPort::write(std::string_view bytes) {
    if (!m_handle) fail(SerialError::Kind::other, "write on a closed port");
    const auto handle = static_cast<HANDLE>(m_handle);
    DWORD written = 0;
    // A synchronous write that times out can report success with fewer bytes written; the count
    // check below turns that into a failure.
    if (!WriteFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr))
        fail(SerialError::Kind::other, "write failed (" + system_error_text(GetLastError()) + ")");
    if (written != bytes.size())
        fail(SerialError::Kind::other, "write did not complete (" + std::to_string(written) +
                                           " of " + std::to_string(bytes.size()) + " bytes)");
}

}  // namespace vudizoda
