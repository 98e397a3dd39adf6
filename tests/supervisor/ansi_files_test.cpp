// dog.ini and the log files in the 8-bit code page, byte for byte. The same expectations hold
// for every platform's code page backend (iconv's GBK on Linux, code page 936 on Windows), so
// files move between the two unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "base/ansi_text.h"
#include "base/files.h"
#include "log/log_files.h"
#include "supervisor/settings_file.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

std::string bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

// 看门狗 喂狗 日志 and friends in GBK.
const std::string kWatchdog = bytes({0xbf, 0xb4, 0xc3, 0xc5, 0xb9, 0xb7});
const std::string kJournal = bytes({0xc8, 0xd5, 0xd6, 0xbe});

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class AnsiFiles : public ::testing::Test {
protected:
    void SetUp() override {
        if (ansi_code_page() != 936) {
            GTEST_SKIP() << "the system's 8-bit code page is " << ansi_code_page()
                         << ", not GBK (936); on Windows run with a Simplified Chinese locale";
        }
    }
};

TEST_F(AnsiFiles, DogIniRecordsHoldTextsInGbk) {
    Settings s;
    s.feed_interval = 180;
    s.process_check = 1;
    s.process_name = "看门狗.exe";
    s.server_check = 1;
    s.server_address = "192.168.1.1";
    s.sync_check = 1;
    s.sync_folder = "D:\\日志";
    s.language_code = 1;

    std::string expected(2560, '\0');
    auto put = [&](int record, const std::string& value) {
        expected.replace(static_cast<std::size_t>(record - 1) * 256, value.size(), value);
    };
    put(1, bytes({0xb4, 0x00}));
    put(3, bytes({0x01, 0x00}));
    put(4, bytes({10, 0}) + kWatchdog + ".exe");
    put(5, bytes({0x01, 0x00}));
    put(6, bytes({11, 0}) + "192.168.1.1");
    put(7, bytes({0x01, 0x00}));
    put(8, bytes({7, 0}) + "D:\\" + kJournal);
    put(9, bytes({0x01}));

    EXPECT_EQ(encode_settings(s), expected);
    EXPECT_EQ(decode_settings(expected), s);
}

// In a program folder named in Chinese: its UTF-8 name must reach the system as those
// characters, not read in the 8-bit code page.
TEST_F(AnsiFiles, LogFileHoldsTheBoxInGbkWithItsOwnLineEnds) {
    const std::u8string base = fs::temp_directory_path().u8string();
    const std::string folder_utf8 = std::string(base.begin(), base.end()) + "/vdz 喂狗 程序";
    const fs::path folder = fs_path(folder_utf8);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const LogPlace place{folder_utf8, "PC-7", false, {}};
    const LocalTime morning{2018, 1, 1, 8, 30, 45};
    const std::string box =
        "开始记录log... 01-01-2018 08:30:00\r\n"
        "发出喂狗指令/feed dog command... 01-01-2018 08:31:00\n\r\n\r"
        "喂狗成功/Feed dog Successful 01-01-2018 08:31:02\r\n"
        "服务器连接失败，准备重启/Server connection failed, ready to reset";

    const LogWritten written = write_log_file(place, LogKind::reset, morning, box);
    EXPECT_TRUE(written.file && written.copy);

    const std::string feed = bytes({0xce, 0xb9, 0xb9, 0xb7});  // 喂狗
    const std::string
        expected = "save log time:01-01-201808:30:45\r\n\r\n" +
                   bytes({0xbf, 0xaa, 0xca, 0xbc, 0xbc, 0xc7, 0xc2, 0xbc}) +  // 开始记录
                   "log... 01-01-2018 08:30:00\r\n" + bytes({0xb7, 0xa2, 0xb3, 0xf6}) + feed +
                   bytes({0xd6, 0xb8, 0xc1, 0xee}) +  // 发出 指令
                   "/feed dog command... 01-01-2018 08:31:00\n\r\n\r" + feed +
                   bytes({0xb3, 0xc9, 0xb9, 0xa6}) +  // 成功
                   "/Feed dog Successful 01-01-2018 08:31:02\r\n" +
                   bytes({0xb7, 0xfe, 0xce, 0xf1, 0xc6, 0xf7, 0xc1, 0xac, 0xbd,
                          0xd3, 0xca, 0xa7, 0xb0, 0xdc, 0xa3, 0xac, 0xd7, 0xbc,
                          0xb1, 0xb8, 0xd6, 0xd8, 0xc6, 0xf4}) +  // 服务器连接失败，准备重启
                   "/Server connection failed, ready to reset\r\n";
    EXPECT_EQ(read_file(folder / "log" / "PC-7" / "rst01-01-2018-08-30-45.log"), expected);
    fs::remove_all(folder);
}

}  // namespace
}  // namespace vudizoda
