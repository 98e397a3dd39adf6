// The ANSI code page of the system (936, GBK, on a Simplified Chinese Windows).
#include "base/ansi_text.h"
#include "base/wide_text_windows.h"

namespace vudizoda {
namespace {

bool is_pair(const std::wstring& w, std::size_t i) {
    return i + 1 < w.size() && IS_HIGH_SURROGATE(w[i]) && IS_LOW_SURROGATE(w[i + 1]);
}

}  // namespace

// Characters the code page lacks become its default character, '?': one per character, also
// for those that take two UTF-16 units, as the Linux build does.
std::string to_ansi(std::string_view utf8) {
    const std::wstring w = widen(utf8);
    std::string out;
    std::size_t run = 0;
    for (std::size_t i = 0; i < w.size(); ++i) {
        if (!is_pair(w, i)) continue;
        out += narrow(std::wstring_view(w).substr(run, i - run), CP_ACP);
        const std::string pair = narrow(std::wstring_view(w).substr(i, 2), CP_ACP);
        out += pair == "??" ? "?" : pair;
        run = ++i + 1;
    }
    return out + narrow(std::wstring_view(w).substr(run), CP_ACP);
}

// A lead byte whose next byte cannot follow it is lost alone, so the byte after it is kept.
std::string from_ansi(std::string_view ansi) {
    std::string out;
    std::size_t run = 0;
    std::size_t i = 0;
    while (i < ansi.size()) {
        if (!IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(ansi[i]))) {
            ++i;
            continue;
        }
        if (i + 1 < ansi.size() &&
            MultiByteToWideChar(CP_ACP, MB_ERR_INVALID_CHARS, ansi.data() + i, 2, nullptr, 0) > 0) {
            i += 2;
            continue;
        }
        out += narrow(widen(ansi.substr(run, i - run), CP_ACP));
        out += '?';
        run = ++i;
    }
    return out + narrow(widen(ansi.substr(run), CP_ACP));
}

int ansi_code_page() { return static_cast<int>(GetACP()); }

}  // namespace vudizoda
