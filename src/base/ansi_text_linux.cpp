#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "base/ansi_text.h"
#include "base/utf8.h"

namespace vudizoda {
namespace {

// GBK is a superset of GB2312 and what a Simplified Chinese Windows writes (code page 936).
constexpr const char* kAnsiCharset = "GBK";

std::string convert(std::string_view in, const char* to, const char* from, bool skip_by_utf8) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert to GBK");
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buf[1024];
    while (src_left > 0) {
        char* dst = buf;
        std::size_t dst_left = sizeof buf;
        const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1)) {
            if (errno == E2BIG) continue;
            // Unconvertible or damaged input: one '?' for the character, then go on.
            out.push_back('?');
            std::size_t skip = 1;
            if (skip_by_utf8) {
                skip = utf8_sequence_length(static_cast<unsigned char>(*src));
            } else if (static_cast<unsigned char>(*src) >= 0x81 && src_left >= 2) {
                skip = 2;
            }
            if (skip > src_left) skip = src_left;
            src += skip;
            src_left -= skip;
        }
    }
    iconv_close(cd);
    return out;
}

}  // namespace

std::string to_ansi(std::string_view utf8) { return convert(utf8, kAnsiCharset, "UTF-8", true); }

std::string from_ansi(std::string_view ansi) { return convert(ansi, "UTF-8", kAnsiCharset, false); }

}  // namespace vudizoda
