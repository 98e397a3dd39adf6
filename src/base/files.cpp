/*
 * Holds the file handling shared by the platforms: the FileError exception, a Status wrapper over
 * replace_file, a bounded binary read, path joining, and UTF-8 conversion to and from
 * std::filesystem::path.
 */
#include "base/files.h"

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <system_error>

namespace vudizoda {

FileError::FileError(const std::string& path, const std::string& reason, bool folder_refused)
    : std::runtime_error("cannot write " + path + ": " + reason),
      m_path(path),
      m_reason(reason),
      m_folder_refused(folder_refused) {}

Status try_replace_file(const std::string& path, std::string_view bytes) {
    try {
        replace_file(path, bytes);
    } catch (const FileError& e) {
        return failed(e.what());
    }
    return done();
}

Result<std::string> read_file_bytes(const std::string& path, std::size_t max) {
    const auto cannot_read = [&path](int error) {
        // An errno of 0 (the stream failed without setting one) is reported as EIO.
        return Result<std::string>::failure("cannot read " + path + ": " +
                                            std::generic_category().message(error ? error : EIO));
    };
    std::error_code ec;
    // A folder opens as a stream on some systems; it is never the file asked for.
    if (std::filesystem::is_directory(fs_path(path), ec)) return cannot_read(EISDIR);
    errno = 0;
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in) return cannot_read(errno);
    std::string bytes;
    char buf[16 * 1024];
    // Each read asks only for what max still allows, so the result never exceeds max; a short read
    // at the end of the file sets failbit and ends the loop, keeping what was read.
    while (bytes.size() < max) {
        in.read(buf, static_cast<std::streamsize>(std::min(sizeof buf, max - bytes.size())));
        bytes.append(buf, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
    }
    // Reaching the end of the file also clears the stream's good state, so only badbit counts as a
    // read failure.
    if (in.bad()) return cannot_read(errno);
    return bytes;
}

std::string join_path(const std::string& folder, const std::string& name) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    // For example, folder "C:\" and name "a" give "C:\a"; an empty folder gives a leading
    // separator.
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
