#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "link/serial_port.h"

namespace vudizoda {

std::string held_port_message(int number);

// The line that follows the serial error when the port is not there: no board was found, and
// what to check.
std::string no_board_hint();

// Scans ports 1..16. entries is the port list, rewritten in place from index 0 (never
// cleared); show is called with held_port_message for each port another program holds.
// Points the port at the last port that opened and returns the combo text (entry k, or
// empty when the list is empty). A port for which taken is true (another supervisor feeds a
// board there) is neither opened nor listed.
std::string scan_ports(SerialPort& port, std::vector<std::string>& entries,
                       const std::function<void(const std::string&)>& show,
                       const std::function<bool(int)>& taken = {});

// The port number at the start of a combo text, to the nearest whole number; 0 when none.
int combo_port_number(std::string_view text);

}  // namespace vudizoda
