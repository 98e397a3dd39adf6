#include <windows.h>

#include "base/ansi_text.h"

namespace vudizoda {
namespace {

std::wstring widen(std::string_view s, UINT cp) {
    if (s.empty()) return {};
    const int n = MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), nullptr, 0);
    std::wstring w(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(cp, 0, s.data(), static_cast<int>(s.size()), w.data(), n);
    return w;
}

std::string narrow(const std::wstring& w, UINT cp) {
    if (w.empty()) return {};
    const int n = WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), nullptr, 0,
                                      nullptr, nullptr);
    std::string s(static_cast<std::size_t>(n), '\0');
    WideCharToMultiByte(cp, 0, w.data(), static_cast<int>(w.size()), s.data(), n, nullptr, nullptr);
    return s;
}

}  // namespace

std::string to_ansi(std::string_view utf8) { return narrow(widen(utf8, CP_UTF8), CP_ACP); }

std::string from_ansi(std::string_view ansi) { return narrow(widen(ansi, CP_ACP), CP_UTF8); }

}  // namespace vudizoda
