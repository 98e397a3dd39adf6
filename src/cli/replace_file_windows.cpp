/*
 * Replaces a file on Windows by writing a sibling .tmp file, flushing it and moving it over the
 * target. Any failure deletes the temporary and throws std::system_error with the Windows error
 * code.
 */
#include <windows.h>

#include <string>
#include <system_error>

#include "base/wide_text_windows.h"
#include "cli/replace_file.h"

namespace vudizoda {
namespace {

[[noreturn]] void fail(DWORD error, const std::string& what) {
    throw std::system_error(static_cast<int>(error), std::system_category(), what);
}

}  // namespace

void replace_file(const std::string& path, std::string_view bytes) {
    const std::wstring target = widen(path);
    const std::wstring temp = target + L".tmp";
    // CREATE_ALWAYS truncates a .tmp left by an earlier failure, and share mode 0 keeps others out
    // while the file is written.
    HANDLE file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) fail(GetLastError(), "create");
    DWORD written = 0;
    const bool ok =
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
        written == bytes.size() && FlushFileBuffers(file);
    // The error is read before CloseHandle, which may set its own last error; a short write with
    // no error code is reported as a full disk.
    const DWORD error = ok ? 0 : GetLastError();
    CloseHandle(file);
    if (!ok) {
        DeleteFileW(temp.c_str());
        fail(error ? error : ERROR_DISK_FULL, "write");
    }
    if (!MoveFileExW(temp.c_str(), target.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        const DWORD move_error = GetLastError();
        DeleteFileW(temp.c_str());
        fail(move_error, "rename");
    }
}

}  // namespace vudizoda
