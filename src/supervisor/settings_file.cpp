#include "supervisor/settings_file.h"

#include <cerrno>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "base/files.h"

namespace vudizoda {

Settings read_settings_file(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(fs_path(path), ec)) return {};
    errno = 0;
    std::ifstream file(fs_path(path), std::ios::binary);
    const auto failed = [&path] {
        const int error = errno != 0 ? errno : EIO;
        throw std::runtime_error("cannot read " + path + ": " +
                                 std::generic_category().message(error));
    };
    if (!file) failed();
    std::string data(kRecordSize * kRecordCount, '\0');
    file.read(data.data(), static_cast<std::streamsize>(data.size()));
    if (file.bad()) failed();
    data.resize(static_cast<std::size_t>(file.gcount()));
    return decode_settings(data);
}

void write_settings_file(const std::string& path, const Settings& s) {
    const std::string bytes = encode_settings(s);
    try {
        replace_file(path, bytes);  // on failure the old file stays as it was
    } catch (const FileError& e) {
        if (!e.folder_refused()) throw;
        // A read-only folder with dog.ini writable: rewrite the records in place. Overwriting
        // blocks the file already has needs no free space.
        try {
            overwrite_file(path, bytes);
        } catch (const FileError&) {
            throw e;  // the folder's refusal says more than the file's
        }
    }
}

}  // namespace vudizoda
