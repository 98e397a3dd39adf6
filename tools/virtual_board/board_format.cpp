/*
 * Turns event times and command bytes into the text both line formats share: clock_text for each
 * line's timestamp and hex_text for the command bytes.
 */
#include "virtual_board/board_format.h"

#include <cstdio>
#include <ctime>

namespace vudizoda {

std::string clock_text(std::chrono::system_clock::time_point t) {
    using namespace std::chrono;
    const std::time_t seconds = system_clock::to_time_t(t);
    std::tm local{};
    localtime_r(&seconds, &local);
    // The double modulo keeps the milliseconds in 0..999 even before the epoch: -1 ms gives -1 %
    // 1000 = -1, then (-1 + 1000) % 1000 = 999.
    const auto ms = static_cast<int>(
        (duration_cast<milliseconds>(t.time_since_epoch()).count() % 1000 + 1000) % 1000);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d.%03d", local.tm_hour, local.tm_min,
                  local.tm_sec, ms);
    return text;
}

std::string hex_text(const std::vector<std::uint8_t>& bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t b : bytes) {
        // Blanks go only between bytes, so an empty vector gives "".
        if (!text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0x0F];
    }
    return text;
}

}  // namespace vudizoda
