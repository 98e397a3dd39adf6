#include "base/files.h"

namespace vudizoda {

FileError::FileError(const std::string& path, const std::string& reason, bool folder_refused)
    : std::runtime_error("cannot write " + path + ": " + reason),
      m_path(path),
      m_reason(reason),
      m_folder_refused(folder_refused) {}

std::string join_path(const std::string& folder, const std::string& name) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    if (!folder.empty() && (folder.back() == '/' || folder.back() == separator))
        return folder + name;
    return folder + separator + name;
}

// Through char8_t, so that Windows reads the bytes as UTF-8 and not in its ANSI code page.
std::filesystem::path fs_path(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string path_text(const std::filesystem::path& path) {
    const std::u8string utf8 = path.u8string();
    return std::string(utf8.begin(), utf8.end());
}

}  // namespace vudizoda
