/*
 * Tests dog.ini's binary form. encode_settings lays Settings out as ten 256-byte records, with
 * numbers as little-endian 16-bit values and text as a 16-bit length followed by GBK bytes.
 * decode_settings reads them back and copes with damaged or short input. read_settings_file and
 * write_settings_file move those 2560 bytes to and from disk, a missing file reading as default
 * Settings.
 */
#include "supervisor/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "temp_folder.h"

namespace vudizoda {
namespace {

// Record n counts from 1, so record 1 starts at byte 0 and record 4 at byte 768.
std::string record(const std::string& bytes, int n) {
    return bytes.substr(static_cast<std::size_t>(n - 1) * 256, 256);
}

TEST(SettingsFile, EncodesTenLittleEndianRecords) {
    Settings s;
    s.feed_interval = 300;
    s.graphics_check = 1;
    s.process_name = "进程";  // two GBK characters: 4 bytes
    s.server_check = 1;
    s.server_address = "10.0.0.1";
    s.language_code = 2;
    s.schedule_check = 1;
    const std::string bytes = encode_settings(s);
    ASSERT_EQ(bytes.size(), 2560u);
    // 300 is 0x012c, so little-endian order gives 2c then 01.
    EXPECT_EQ(record(bytes, 1).substr(0, 2), std::string("\x2c\x01", 2));
    EXPECT_EQ(record(bytes, 2).substr(0, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(record(bytes, 3).substr(0, 2), std::string("\x00\x00", 2));
    // The length 4 comes first, then the four GBK bytes; the two characters take 6 bytes as UTF-8
    // in the Settings field.
    EXPECT_EQ(record(bytes, 4).substr(0, 6), std::string("\x04\x00\xbd\xf8\xb3\xcc", 6));
    EXPECT_EQ(record(bytes, 6).substr(0, 10), std::string("\x08\x00"
                                                          "10.0.0.1",
                                                          10));
    EXPECT_EQ(record(bytes, 8).substr(0, 2), std::string("\x00\x00", 2));
    EXPECT_EQ(record(bytes, 9)[0], '\x02');
    EXPECT_EQ(record(bytes, 10).substr(0, 2), std::string("\x01\x00", 2));
    EXPECT_EQ(decode_settings(bytes), s);
}

TEST(SettingsFile, OverLongTextIsCutAtACharacterBoundary) {
    Settings s;
    s.sync_folder = "a" + std::string(300, 'x');
    s.process_name.assign(1, 'a');
    for (int i = 0; i < 200; ++i) s.process_name += "狗";  // 1 + 400 bytes in GBK
    const std::string bytes = encode_settings(s);
    // 301 ASCII bytes are cut to 254 (0xfe), the most one record holds after its 2-byte length.
    EXPECT_EQ(record(bytes, 8).substr(0, 2), std::string("\xfe\x00", 2));  // 254
    // 1 + 126 * 2 = 253: a 127th character would need 255 bytes.
    EXPECT_EQ(record(bytes, 4).substr(0, 2), std::string("\xfd\x00", 2));
    const Settings back = decode_settings(bytes);
    EXPECT_EQ(back.sync_folder, "a" + std::string(253, 'x'));
    // Decoding turns each GBK character back into three UTF-8 bytes: 1 + 126 * 3 = 379.
    EXPECT_EQ(back.process_name.size(), 1u + 126u * 3u);
}

TEST(SettingsFile, DamagedOrShortInputReadsSafely) {
    std::string bytes = encode_settings(Settings{});
    // Byte 256 opens record 2, the graphics check, and bytes 768 and 769 give record 4 a length of
    // 0xffff.
    bytes[256] = 7;       // check box record neither 0 nor 1
    bytes[768] = '\xff';  // text length beyond the record
    bytes[769] = '\xff';
    const Settings s = decode_settings(bytes);
    EXPECT_EQ(s.graphics_check, 0);
    // The 0xffff length is not followed past its record: at most 254 bytes are read, each becoming
    // no more than three after conversion.
    EXPECT_EQ(s.process_name.size() <= 254u * 3u, true);

    EXPECT_EQ(decode_settings(""), Settings{});
    // Two bytes hold only record 1, so feed_interval is 5 and every field past the end reads as 0.
    const Settings partial = decode_settings(std::string("\x05\x00", 2));
    EXPECT_EQ(partial.feed_interval, 5);
    EXPECT_EQ(partial.schedule_check, 0);
}

TEST(SettingsFile, MissingFileReadsAsZerosAndUnwritableFolderThrows) {
    const testing::TempFolder temp;
    const auto dir = temp.path();
    const std::string path = (dir / "dog.ini").string();
    // A file that does not exist is not an error and reads as default Settings.
    EXPECT_EQ(read_settings_file(path)->settings, Settings{});
    Settings s;
    s.feed_interval = 180;
    write_settings_file(path, s);
    EXPECT_EQ(std::filesystem::file_size(path), 2560u);
    EXPECT_EQ(read_settings_file(path)->settings, s);
    // A missing folder is not created: writing into it throws std::runtime_error.
    EXPECT_THROW(write_settings_file((dir / "missing" / "dog.ini").string(), s),
                 std::runtime_error);
}

}  // namespace
}  // namespace vudizoda
