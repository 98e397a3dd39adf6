/*
 * Tries serial ports 1 to 16 to find the board and fills the combo box's port list. scan_ports
 * opens and closes each port through SerialPort and lists those that opened or that another
 * program holds. It then points the port at the last one that opened, reading the number back from
 * the list with combo_port_number.
 */
#include "link/port_scan.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/decimal_text.h"

namespace vudizoda {
namespace {

// n is never above entries.size(), since each call writes at n and the caller then adds one, so an
// append lands at index n.
void write_entry(std::vector<std::string>& entries, std::size_t n, int number) {
    const std::string text = std::to_string(number);
    if (n < entries.size())
        entries[n] = text;
    else
        entries.push_back(text);
}

}  // namespace

std::string held_port_message(int number) {
    const std::string n = std::to_string(number);
    return "端口" + n +
           "已打开，请关闭其它应用程序占用的端口(It has been opened, please close the port "
           "occupied by other applications)" +
           n;
}

std::string no_board_hint() {
    return "在端口1–16上没有找到看门狗：请检查USB线和驱动，Linux下用户须在dialout组中"
           "/No watchdog board found on ports 1–16: check the USB cable and the board's driver "
           "(on Linux the user must be in the dialout group)";
}

std::string scan_ports(SerialPort& port, std::vector<std::string>& entries,
                       const std::function<void(const std::string&)>& show,
                       const std::function<bool(int)>& taken) {
    // n counts the entries written in this scan; k is the index of the last port that opened, and
    // stays 0 when none did.
    std::size_t n = 0;
    std::size_t k = 0;
    port.close();
    for (int i = 1; i <= 16; ++i) {
        if (taken && taken(i)) continue;
        port.set_port(i);
        if (port.is_open()) {
            port.close();
            write_entry(entries, n, i);
            k = n++;
            continue;
        }
        try {
            port.open();
        } catch (const SerialError& e) {
            if (e.kind() == SerialError::Kind::held) {
                show(held_port_message(i));
                write_entry(entries, n++, i);
            }
            continue;  // a failed open counts as not open
        }
        if (port.is_open()) {
            port.close();
            write_entry(entries, n, i);
            k = n++;
        }
    }
    // With an empty list there is no entry k: the port stays at the last one tried.
    if (k < entries.size()) {
        // Ports 3 and 5 opening gives entries "3" and "5" and k = 1, so the port is set to 5 and
        // "5" is returned.
        const int chosen = combo_port_number(entries[k]);
        if (chosen >= 1 && chosen <= 16) port.set_port(chosen);
        return entries[k];
    }
    return {};
}

// strtod skips leading blanks and reads the longest number: "12" gives 12, while "COM3" or an
// empty text reads nothing and gives 0, as do infinities and NaN.
int combo_port_number(std::string_view text) {
    const std::string s(text);
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    if (end == s.c_str() || !std::isfinite(v)) return 0;
    return static_cast<int>(round_half_even(v));
}

}  // namespace vudizoda
