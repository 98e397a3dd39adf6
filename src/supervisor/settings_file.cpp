#include "supervisor/settings_file.h"

#include <system_error>

#include "base/files.h"

namespace vudizoda {

Result<SettingsRead> read_settings_file(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(fs_path(path), ec) && !ec) return SettingsRead{};
    const Result<std::string> data = read_file_bytes(path, kRecordSize * kRecordCount);
    if (!data) return Result<SettingsRead>::failure(data.error());
    return SettingsRead{decode_settings(*data), settings_damage(*data)};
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
