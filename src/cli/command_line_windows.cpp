#include <windows.h>

#include <cstdio>

#include "base/wide_text_windows.h"
#include "cli/command_line.h"

namespace vudizoda {

// The program's name is quoted when it holds blanks; the blanks after it are not part of the
// argument text.
std::string command_line_text(int, char**) {
    const wchar_t* p = GetCommandLineW();
    if (*p == L'"') {
        ++p;
        while (*p && *p != L'"') ++p;
        if (*p) ++p;
    } else {
        while (*p && *p != L' ' && *p != L'\t') ++p;
    }
    while (*p == L' ' || *p == L'\t') ++p;
    return narrow(p);
}

void print_to_terminal(const std::string& text) {
    // Redirected output goes where it was sent; otherwise borrow the starting console.
    const DWORD type = GetFileType(GetStdHandle(STD_OUTPUT_HANDLE));
    if ((type == FILE_TYPE_UNKNOWN || type == FILE_TYPE_CHAR) &&
        AttachConsole(ATTACH_PARENT_PROCESS)) {
        HANDLE console = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                                     OPEN_EXISTING, 0, nullptr);
        if (console != INVALID_HANDLE_VALUE) {
            const std::wstring wide = widen(text);
            DWORD written = 0;
            WriteConsoleW(console, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
            CloseHandle(console);
            return;
        }
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fflush(stdout);
}

}  // namespace vudizoda
