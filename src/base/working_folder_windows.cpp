/*
 * Finds out whether the working folder is the Windows folder or lies below it, and only then moves
 * to the program's folder. is_system_folder_w compares the two paths without regard to case, after
 * trimming their trailing separators. Both public functions reach it through widen.
 */
#include <windows.h>

#include "base/wide_text_windows.h"
#include "base/working_folder.h"

namespace vudizoda {
namespace {

std::wstring windows_folder() {
    wchar_t path[MAX_PATH + 1] = {};
    const UINT n = ::GetWindowsDirectoryW(path, MAX_PATH + 1);
    // A zero or over-long result means no Windows folder is known, and then no folder counts as a
    // system one.
    return n == 0 || n > MAX_PATH ? std::wstring() : std::wstring(path, n);
}

std::wstring current_folder() {
    const DWORD size = ::GetCurrentDirectoryW(0, nullptr);
    if (size == 0) return {};
    std::wstring path(size, L'\0');
    const DWORD n = ::GetCurrentDirectoryW(size, path.data());
    // If the folder grew between the two calls, n is not below size and the path comes back empty.
    path.resize(n < size ? n : 0);
    return path;
}

bool same_text_ignoring_case(std::wstring_view a, std::wstring_view b) {
    return ::CompareStringOrdinal(a.data(), static_cast<int>(a.size()), b.data(),
                                  static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

bool is_system_folder_w(std::wstring_view folder) {
    const std::wstring windows_text = windows_folder();
    std::wstring_view windows = windows_text;
    if (windows.empty() || folder.empty()) return false;
    while (windows.size() > 3 && (windows.back() == L'\\' || windows.back() == L'/'))
        windows.remove_suffix(1);
    while (folder.size() > 3 && (folder.back() == L'\\' || folder.back() == L'/'))
        folder.remove_suffix(1);
    if (folder.size() < windows.size()) return false;
    if (!same_text_ignoring_case(folder.substr(0, windows.size()), windows)) return false;
    // C:\Windows itself or below it; C:\WindowsApps is another folder.
    return folder.size() == windows.size() || folder[windows.size()] == L'\\' ||
           folder[windows.size()] == L'/';
}

}  // namespace

bool is_system_folder(const std::string& folder) { return is_system_folder_w(widen(folder)); }

bool leave_system_working_folder(const std::string& program_folder) {
    if (!is_system_folder_w(current_folder())) return false;
    return ::SetCurrentDirectoryW(widen(program_folder).c_str()) != 0;
}

}  // namespace vudizoda
