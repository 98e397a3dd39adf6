#include "base/computer_name.h"
#include "base/wide_text_windows.h"

namespace vudizoda {

// Wide calls throughout: the narrow ones would hand over a Chinese name in the ANSI code page.
std::string system_computer_name() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 256] = {};
    DWORD size = GetEnvironmentVariableW(L"COMPUTERNAME", name, ARRAYSIZE(name));
    if (size > 0 && size < ARRAYSIZE(name)) return narrow(std::wstring_view(name, size));
    size = ARRAYSIZE(name);
    if (GetComputerNameW(name, &size)) return narrow(std::wstring_view(name, size));
    return {};
}

}  // namespace vudizoda
