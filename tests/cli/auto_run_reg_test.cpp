// auto_run.reg, the Windows start at logon, checked byte for byte on any platform.
#include <gtest/gtest.h>

#include "cli/autostart_windows.h"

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

}  // namespace
}  // namespace vudizoda::testing
