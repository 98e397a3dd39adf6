// auto_run.reg written into a program folder, on any platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "cli/autostart_windows.h"
#include "fakes.h"
#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

// Writing 500 bytes first means an exact match with auto_run_reg_bytes afterwards shows the old
// file was replaced whole, with no stale tail left. The two boxes come Chinese first, then
// English, and each breaks its lines with bare carriage returns: exactly three '\r' and no '\n' in
// either text.
TEST(AutoRunReg, ReplacesTheFileThenExplainsInChineseAndEnglish) {
    TempFolder folder;
    const auto file = folder.path() / "auto_run.reg";
    std::ofstream(file) << std::string(500, 'x');  // longer than the new content
    RecordingMessages messages;

    write_auto_run_reg(folder.path().string(), messages);

    EXPECT_EQ(read_file(file), auto_run_reg_bytes(folder.path().string()));
    // Only auto_run.reg in the folder means the write left no temporary or backup file beside it.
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

// A plain file passed as the folder makes the write fail. Exactly one message must name the full
// intended path, folder plus auto_run.reg, and the parent folder must still hold only that plain
// file.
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
