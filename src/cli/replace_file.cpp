/*
 * Joins a folder and a file name, accepting '/' as well as the platform separator at the folder's
 * end.
 */
#include "cli/replace_file.h"

#include <filesystem>

namespace vudizoda {

std::string join_path(const std::string& folder, const std::string& name) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (!folder.empty() && (folder.back() == '/' || folder.back() == separator))
        return folder + name;
    return folder + separator + name;
}

}  // namespace vudizoda
