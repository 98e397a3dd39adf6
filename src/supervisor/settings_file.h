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
    std::int16_t graphics_check = 0;  // Check1
    std::int16_t process_check = 0;   // Check2
    std::string process_name;         // Text2, the watched program (UTF-8)
    std::int16_t server_check = 0;    // Check3
    std::string server_address;       // Text3
    std::int16_t sync_check = 0;      // Check4, log copies
    std::string sync_folder;          // Text4
    std::uint8_t language_code = 0;
    std::int16_t schedule_check = 0;  // Check5

    bool operator==(const Settings&) const = default;
};

inline constexpr std::size_t kRecordSize = 256;
inline constexpr std::size_t kRecordCount = 10;
inline constexpr std::size_t kMaxTextBytes = kRecordSize - 2;

// Exactly kRecordSize * kRecordCount bytes; filler is zero. A text that does not fit is cut
// at a character boundary.
std::string encode_settings(const Settings& s);

// The feed interval the supervisor works by for the one stored: 5, 180 and 300 as they are,
// anything else 60.
std::int16_t taken_interval(std::int16_t stored);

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
