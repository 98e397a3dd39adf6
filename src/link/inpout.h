#pragma once

#include <cstdint>
#include <string_view>

#include "base/clock.h"
#include "link/serial_port.h"

namespace vudizoda {

// One command: open, wait 1000 ms, write the byte, wait 1000 ms, close. The port is held
// open for no longer, so other programs can use it in between. Throws SerialError.
void send_byte(SerialPort& port, Sleeper& sleeper, std::uint8_t value);

// As send_byte, for a command of several bytes written in one write.
void send_bytes(SerialPort& port, Sleeper& sleeper, std::string_view bytes);

// As send_byte, for a number that must fit a byte; throws std::out_of_range otherwise.
void send_byte_value(SerialPort& port, Sleeper& sleeper, long long value);

}  // namespace vudizoda
