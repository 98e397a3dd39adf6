#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/program_folder.h"

namespace vudizoda {

std::string program_folder() {
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) throw std::runtime_error("cannot find the program's folder: " + error.message());
    return exe.parent_path().string();
}

}  // namespace vudizoda
