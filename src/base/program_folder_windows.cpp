/*
 * Finds the executable's folder from its module path and the per-user data folder under
 * LOCALAPPDATA, both returned as UTF-8.
 */
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "base/program_folder.h"
#include "base/wide_text_windows.h"

namespace vudizoda {

std::string program_folder() {
    // Long paths may exceed MAX_PATH: grow until the whole name fits.
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD n = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (n == 0) {
            throw std::runtime_error("cannot find the program's folder (error " +
                                     std::to_string(GetLastError()) + ")");
        }
        // A return equal to the buffer size means the name was cut; a 300-character path fills all
        // 260 places, so the loop retries with 520.
        if (n < path.size()) {
            path.resize(n);
            break;
        }
        path.resize(path.size() * 2);
    }
    // Either separator ends the folder; a path with none is returned whole.
    const auto slash = path.find_last_of(L"\\/");
    return narrow(slash == std::wstring::npos ? std::wstring_view(path)
                                              : std::wstring_view(path).substr(0, slash));
}

std::string user_data_folder() {
    const wchar_t* local = _wgetenv(L"LOCALAPPDATA");
    if (!local || !*local)
        throw std::runtime_error("LOCALAPPDATA is not set: no folder for vudizoda");
    return narrow(std::wstring(local) + L"\\vudizoda");
}

}  // namespace vudizoda
