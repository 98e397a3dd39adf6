#include "checks/graphics.h"

namespace vudizoda {

std::string graphics_entry_text(int index, const std::string& name) {
    std::string entry = "0";
    entry += std::to_string(index);
    entry += " : ";
    entry += name;
    // The entry starts with "0", so only its end can carry blanks; tabs are not blanks.
    entry.erase(entry.find_last_not_of(' ') + 1);
    return entry;
}

}  // namespace vudizoda
