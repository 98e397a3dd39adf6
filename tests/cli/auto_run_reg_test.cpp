// auto_run.reg, the Windows start at logon, checked byte for byte on any platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "cli/autostart_windows.h"
#include "fakes.h"
#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

TEST(RegPathFormat, DoublesEveryBackslashAndNothingElse) {
    const std::pair<const char*, const char*> cases[] = {
        {"", ""},
        {"abc", "abc"},
        {"\\", "\\\\"},
        {R"(C:\工具\ "x" %)", R"(C:\\工具\\ "x" %)"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(reg_path_format(in), out) << in;
}

TEST(AutoRunReg, ThreeLinesEachEndedByCrLfWithTheFixedProgramName) {
    EXPECT_EQ(auto_run_reg_bytes(R"(C:\Tools\Dog)"),
              "Windows Registry Editor Version 5.00\r\n"
              R"([HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows\CurrentVersion\Run])"
              "\r\n"
              R"("Duvova_watch_dog" = "C:\\Tools\\Dog\\vudizoda.exe")"
              "\r\n");
    // A drive root is reported with its backslash, which is doubled like any other.
    const std::string root = auto_run_reg_bytes(R"(C:\)");
    EXPECT_EQ(root.substr(root.find("\" = \"")), R"(" = "C:\\\\vudizoda.exe")"
                                                 "\r\n");
}

TEST(AutoRunReg, ReplacesTheFileThenExplainsInChineseAndEnglish) {
    TempFolder folder;
    const auto file = folder.path() / "auto_run.reg";
    std::ofstream(file) << std::string(500, 'x');  // longer than the new content
    RecordingMessages messages;

    write_auto_run_reg(folder.path().string(), messages);

    EXPECT_EQ(read_file(file), auto_run_reg_bytes(folder.path().string()));
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"auto_run.reg"});
    ASSERT_EQ(messages.titles,
              (std::vector<std::string>{"关于看门狗自行启动", "about watchdog to startup"}));
    EXPECT_EQ(messages.shown[0].rfind("本狗建议用户", 0), 0u);
    EXPECT_TRUE(
        messages.shown[1].ends_with("\rsome antivirus software may alarm, all false "
                                    "positives, content can use Notepad to open the watch "));
    for (const std::string& text : messages.shown) {
        EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 3) << text;
        EXPECT_EQ(text.find('\n'), std::string::npos) << text;
    }
}

TEST(AutoRunReg, AFolderThatCannotTakeTheFileIsNamedInOneMessage) {
    TempFolder folder;
    const auto not_a_folder = folder.path() / "plain-file";
    std::ofstream(not_a_folder) << "x";
    RecordingMessages messages;

    write_auto_run_reg(not_a_folder.string(), messages);

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find((not_a_folder / "auto_run.reg").string()), std::string::npos);
    EXPECT_EQ(names_in(folder.path()), std::vector<std::string>{"plain-file"});
}

}  // namespace
}  // namespace vudizoda::testing
