/*
 * Finds the longest UTF-8 prefix whose code-page form fits a byte budget, converting one character
 * at a time and stopping before the first character that would overflow it.
 */
#include "base/ansi_text.h"

#include "base/utf8.h"

namespace vudizoda {

std::string fit_ansi(std::string_view utf8, std::size_t max_bytes) {
    std::size_t bytes = 0;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        std::size_t len = utf8_sequence_length(static_cast<unsigned char>(utf8[pos]));
        // A sequence cut short at the end of the text counts as just the bytes that are left.
        if (pos + len > utf8.size()) len = utf8.size() - pos;
        const std::size_t ansi_len = to_ansi(utf8.substr(pos, len)).size();
        if (bytes + ansi_len > max_bytes) break;
        bytes += ansi_len;
        pos += len;
    }
    return std::string(utf8.substr(0, pos));
}

}  // namespace vudizoda
