/*
 * Writes command bytes in one open, write and close cycle with a second's pause on each side, so
 * every send_byte takes at least two seconds.
 */
#include "link/inpout.h"

#include <stdexcept>
#include <string>

namespace vudizoda {

void send_byte(SerialPort& port, Sleeper& sleeper, std::uint8_t value) {
    // The byte goes through send_bytes as a one-character view, so a 0x00 command is written too.
    const char byte = static_cast<char>(value);
    send_bytes(port, sleeper, std::string_view(&byte, 1));
}

void send_bytes(SerialPort& port, Sleeper& sleeper, std::string_view bytes) {
    port.open();
    sleeper.sleep_ms(1000);
    try {
        port.write(bytes);
    } catch (...) {
        port.close();  // never leave the port held after a failed write
        throw;
    }
    sleeper.sleep_ms(1000);
    port.close();
}

void send_byte_value(SerialPort& port, Sleeper& sleeper, long long value) {
    if (value < 0 || value > 255)
        throw std::out_of_range("command byte out of range: " + std::to_string(value));
    send_byte(port, sleeper, static_cast<std::uint8_t>(value));
}

}  // namespace vudizoda
