#pragma once

// What every fuzz target shares: a check that stops the run with a readable reason.

#include <cstdio>
#include <cstdlib>

namespace vudizoda::fuzz {

inline void require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

// True when text is well-formed UTF-8 (no stray, cut or overlong sequences, no surrogates).
inline bool is_utf8(const char* s, std::size_t n) {
    std::size_t i = 0;
    while (i < n) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t len = 0;
        unsigned min = 0;
        unsigned cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if ((c >> 5) == 0x6) {
            len = 2, min = 0x80, cp = c & 0x1F;
        } else if ((c >> 4) == 0xE) {
            len = 3, min = 0x800, cp = c & 0x0F;
        } else if ((c >> 3) == 0x1E) {
            len = 4, min = 0x10000, cp = c & 0x07;
        } else {
            return false;
        }
        if (i + len > n) return false;
        for (std::size_t k = 1; k < len; ++k) {
            const auto t = static_cast<unsigned char>(s[i + k]);
            if ((t & 0xC0) != 0x80) return false;
            cp = cp << 6 | (t & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += len;
    }
    return true;
}

}  // namespace vudizoda::fuzz
