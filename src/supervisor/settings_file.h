#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vudizoda {

// dog.ini: ten records of 256 bytes, each holding one little-endian value at its start.
// Texts are a 16-bit length and that many bytes in the 8-bit code page.
struct Settings {
    std::int16_t feed_interval = 0;
    std::int16_t check1 = 0;  // graphics check
    std::int16_t check2 = 0;  // process check
    std::string text2;        // watched process (UTF-8)
    std::int16_t check3 = 0;  // server check
    std::string text3;        // server address
    std::int16_t check4 = 0;  // log sync
    std::string text4;        // sync folder
    std::uint8_t language_code = 0;
    std::int16_t check5 = 0;  // schedule

    bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t kRecordSize = 256;
inline constexpr std::size_t kRecordCount = 10;
inline constexpr std::size_t kMaxTextBytes = kRecordSize - 2;

// Exactly kRecordSize * kRecordCount bytes; filler is zero. A text that does not fit is cut
// at a character boundary.
std::string encode_settings(const Settings& s);

// Missing bytes read as zero, a check-box value other than 0 or 1 as clear, an impossible text
// length as the record's room.
Settings decode_settings(std::string_view bytes);

// A missing or short file reads as zeros. Throws std::runtime_error when a file that exists
// cannot be read.
Settings read_settings_file(const std::string& path);

// Replaces the file as a whole, so a crash or a full disk mid-write never leaves a torn or
// empty file; where the folder takes no new file but dog.ini may be written, rewrites it in
// place. Throws std::runtime_error naming the file and the cause when it cannot be written;
// the previous file is then unchanged, unless only the in-place rewrite was possible.
void write_settings_file(const std::string& path, const Settings& s);

}  // namespace vudizoda
