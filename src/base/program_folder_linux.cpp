/*
 * Finds the executable's folder through /proc/self/exe and the per-user data folder from
 * XDG_DATA_HOME or HOME.
 */
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/program_folder.h"

namespace vudizoda {

std::string program_folder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find the program's folder: " + error.message());
    // The link names the executable; its parent is the folder.
    return exe.parent_path().string();
}

std::string user_data_folder() {
    // The XDG base directory rules: a relative XDG_DATA_HOME is invalid and ignored.
    const char* data_home = std::getenv("XDG_DATA_HOME");
    if (data_home && data_home[0] == '/') return std::string(data_home) + "/vudizoda";
    const char* home = std::getenv("HOME");
    // An unset or relative HOME throws instead of giving a relative path.
    if (!home || home[0] != '/')
        throw std::runtime_error("HOME is not set: no folder for vudizoda");
    return std::string(home) + "/.local/share/vudizoda";
}

}  // namespace vudizoda
