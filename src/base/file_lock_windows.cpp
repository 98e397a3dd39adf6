// LockFileEx on a byte range far past any content: it excludes other lockers without blocking
// anyone's reads and writes of the file, and Windows releases it when the handle or the
// process goes.
#include <windows.h>

#include "base/file_lock.h"
#include "base/wide_text_windows.h"

namespace vudizoda {
namespace {

constexpr DWORD lock_offset_high = 0x7FFFFFFF;

class RangeLock final : public FileLock {
public:
    explicit RangeLock(HANDLE file) : m_file(file) {}
    ~RangeLock() override { ::CloseHandle(m_file); }

private:
    HANDLE m_file;
};

OVERLAPPED lock_range() {
    OVERLAPPED range{};
    range.OffsetHigh = lock_offset_high;
    return range;
}

}  // namespace

LockAttempt try_lock_file(const std::string& path, bool create) {
    LockAttempt attempt;
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 1), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, wide.data(), size);
    const HANDLE file =
        ::CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      create ? OPEN_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        attempt.error = system_error_text(::GetLastError());
        return attempt;
    }
    OVERLAPPED range = lock_range();
    if (::LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &range)) {
        attempt.lock = std::make_unique<RangeLock>(file);
        return attempt;
    }
    const DWORD code = ::GetLastError();
    if (code == ERROR_LOCK_VIOLATION) {
        attempt.held_elsewhere = true;
    } else {
        attempt.error = system_error_text(code);
    }
    ::CloseHandle(file);
    return attempt;
}

// Windows shares a lock file between users by its folder's permissions alone.
LockAttempt try_lock_file_for_all_users(const std::string& path) {
    return try_lock_file(path, true);
}

}  // namespace vudizoda
