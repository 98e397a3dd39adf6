#include <iconv.h>

#include <cerrno>
#include <stdexcept>

#include "base/ansi_text.h"
#include "base/utf8.h"

namespace vudizoda {
namespace {

// GBK is a superset of GB2312 and what a Simplified Chinese Windows writes (code page 936).
constexpr const char* kAnsiCharset = "GBK";

// The bytes of one unconvertible character. A damaged sequence ends at the first byte that
// cannot continue it, so the text after it is kept.
std::size_t bad_utf8_length(const char* s, std::size_t left) {
    const std::size_t len = utf8_sequence_length(static_cast<unsigned char>(s[0]));
    std::size_t n = 1;
    while (n < len && n < left && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) ++n;
    return n;
}

std::size_t bad_gbk_length(const char* s, std::size_t left) {
    const auto lead = static_cast<unsigned char>(s[0]);
    if (lead < 0x81 || lead > 0xFE || left < 2) return 1;
    const auto trail = static_cast<unsigned char>(s[1]);
    return trail >= 0x40 && trail <= 0xFE && trail != 0x7F ? 2 : 1;
}

// One converter per direction and thread, kept: opening one loads glibc's GBK module again
// each time the last one closed, which cost more than converting a whole log.
class Converter {
public:
    Converter(const char* to, const char* from) : m_cd(iconv_open(to, from)) {
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            throw std::runtime_error("iconv cannot convert to GBK");
    }
    ~Converter() { iconv_close(m_cd); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    // Ready for a new text: no state left from an earlier, perhaps broken, one.
    iconv_t fresh() {
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        return m_cd;
    }

private:
    iconv_t m_cd;
};

std::string convert(std::string_view in, Converter& converter, bool skip_by_utf8) {
    iconv_t cd = converter.fresh();
    std::string out;
    out.reserve(in.size() * 2);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    char buf[1024];
    while (src_left > 0) {
        char* dst = buf;
        std::size_t dst_left = sizeof buf;
        const std::size_t r = iconv(cd, &src, &src_left, &dst, &dst_left);
        const int err = errno;
        out.append(buf, static_cast<std::size_t>(dst - buf));
        if (r == static_cast<std::size_t>(-1)) {
            if (err == E2BIG) continue;
            // Unconvertible or damaged input: one '?' for the character, then go on.
            out.push_back('?');
            const std::size_t skip =
                skip_by_utf8 ? bad_utf8_length(src, src_left) : bad_gbk_length(src, src_left);
            src += skip;
            src_left -= skip;
        }
    }
    return out;
}

}  // namespace

std::string to_ansi(std::string_view utf8) {
    thread_local Converter to_gbk(kAnsiCharset, "UTF-8");
    return convert(utf8, to_gbk, true);
}

std::string from_ansi(std::string_view ansi) {
    thread_local Converter from_gbk("UTF-8", kAnsiCharset);
    return convert(ansi, from_gbk, false);
}

int ansi_code_page() { return 936; }

}  // namespace vudizoda
