/*
 * Makes the system's computer name usable as a folder name by replacing forbidden and control
 * characters with '_'.
 */
#include "base/computer_name.h"

namespace vudizoda {

std::string sanitize_folder_name(std::string name) {
    for (char& c : name) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' || c == '"' || c == '<' ||
            c == '>' || c == '|' || u < 0x20)
            c = '_';
    }
    // Either would name the log folder or its parent.
    if (name == "." || name == "..") name = "_";
    return name;
}

std::string computer_name() { return sanitize_folder_name(system_computer_name()); }

}  // namespace vudizoda
