#include <windows.h>

#include <algorithm>
#include <string>

#include "base/files.h"
#include "base/wide_text_windows.h"

namespace vudizoda {
namespace {

[[noreturn]] void fail(const std::string& path, DWORD error, bool folder_refused = false) {
    throw FileError(path, system_error_text(error), folder_refused);
}

// Every byte written; a write that takes none is a full disk.
bool write_all(HANDLE file, std::string_view bytes) {
    while (!bytes.empty()) {
        DWORD written = 0;
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1u << 30));
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr)) return false;
        if (written == 0) {
            SetLastError(ERROR_DISK_FULL);
            return false;
        }
        bytes.remove_prefix(written);
    }
    return true;
}

// A new file beside the target that no one else has; the name carries the process and a count.
HANDLE create_temp(const std::wstring& target, std::wstring& temp) {
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temp = target + L"." + std::to_wstring(GetCurrentProcessId()) + L"." +
               std::to_wstring(++counter) + L".tmp";
        HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file != INVALID_HANDLE_VALUE || GetLastError() != ERROR_FILE_EXISTS) return file;
    }
    return INVALID_HANDLE_VALUE;
}

}  // namespace

void replace_file(const std::string& path, std::string_view bytes) {
    const std::wstring target = widen(path);
    std::wstring temp;
    HANDLE file = create_temp(target, temp);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        fail(path, error, error == ERROR_ACCESS_DENIED || error == ERROR_WRITE_PROTECT);
    }
    // Through the system's cache to the disk before it takes the name.
    const bool ok = write_all(file, bytes) && FlushFileBuffers(file);
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(temp.c_str());
        fail(path, error);
    }
    // A file already there keeps its permissions and attributes: ReplaceFile carries them
    // over to the new bytes. A new file is moved write-through: on disk when it returns.
    const bool exists = GetFileAttributesW(target.c_str()) != INVALID_FILE_ATTRIBUTES;
    const bool placed =
        (exists && ReplaceFileW(target.c_str(), temp.c_str(), nullptr,
                                REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) ||
        MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!placed) {
        const DWORD move_error = GetLastError();
        DeleteFileW(temp.c_str());
        fail(path, move_error);
    }
}

void overwrite_file(const std::string& path, std::string_view bytes) {
    HANDLE file = CreateFileW(widen(path).c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail(path, GetLastError());
    const bool ok = write_all(file, bytes) && SetEndOfFile(file) && FlushFileBuffers(file);
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (!ok) fail(path, error);
}

}  // namespace vudizoda
