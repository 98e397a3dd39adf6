/*
 * Builds the two-language text shown when another copy already feeds the board, naming the port
 * number and its device.
 */
#include "link/port_lock.h"

namespace vudizoda {

std::string port_taken_text(int number, const std::string& device) {
    const std::string n = std::to_string(number);
    return "端口" + n + "的看门狗已由另一个本程序喂狗，本程序退出/The board on port " + n + " (" +
           device + ") is fed by another vudizoda; this one leaves it alone";
}

}  // namespace vudizoda
