#pragma once

// UTF-8 <-> UTF-16 for the Windows backends: the program's text is UTF-8, the system's wide
// API is UTF-16. Windows only.

#include <windows.h>

#include <string>
#include <string_view>

namespace vudizoda {

inline std::wstring widen(std::string_view s, UINT code_page = CP_UTF8) {
    if (s.empty()) return {};
    const int n =
        MultiByteToWideChar(code_page, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(code_page, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

inline std::string narrow(std::wstring_view w, UINT code_page = CP_UTF8) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(code_page, 0, w.data(), static_cast<int>(w.size()), nullptr,
                                      0, nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(code_page, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr,
                        nullptr);
    return s;
}

// The system's words for an error code, as UTF-8 without the line end FormatMessage adds.
inline std::string system_error_text(DWORD code) {
    wchar_t text[512] = {};
    const DWORD n = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                                   nullptr, code, 0, text, 512, nullptr);
    std::wstring_view view(text, n);
    while (!view.empty() && (view.back() == L'\r' || view.back() == L'\n' || view.back() == L' '))
        view.remove_suffix(1);
    return view.empty() ? "error " + std::to_string(code) : narrow(view);
}

}  // namespace vudizoda
