// The one way files are written: whole or not at all, the path and the reason on failure,
// and UTF-8 paths that reach the system as the characters they are.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/files.h"
#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

namespace fs = std::filesystem;

std::string utf8_of(const fs::path& p) {
    const std::u8string s = p.u8string();
    return std::string(s.begin(), s.end());
}

// A folder named in several scripts, as a user's program folder may be.
class Files : public ::testing::Test {
protected:
    Files() { fs::create_directory(fs_path(folder())); }
    std::string folder() const { return join_path(utf8_of(m_temp.path()), "程序 Ünïcode 文件夹"); }
    std::string file(const std::string& name) const { return join_path(folder(), name); }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::directory_iterator(fs_path(folder())))
            out.push_back(utf8_of(entry.path().filename()));
        return out;
    }
    TempFolder m_temp;
};

TEST_F(Files, ReplaceWritesTheWholeFileUnderItsOwnNameAndLeavesNothingElse) {
    const std::string path = file("日志 last3min.log");
    replace_file(path, std::string(5000, 'x'));  // a new file
    replace_file(path, "short\r\n");             // over a longer one: nothing of it stays
    EXPECT_EQ(read_file(fs_path(path)), "short\r\n");
    replace_file(path, "");
    EXPECT_TRUE(fs::exists(fs_path(path)));
    EXPECT_EQ(read_file(fs_path(path)), "");
    EXPECT_EQ(names(), std::vector<std::string>{"日志 last3min.log"});
}

TEST_F(Files, AFailureNamesTheFileAndTheReasonAndLeavesNothingBehind) {
    const std::string path = join_path(file("no such folder"), "task.txt");
    try {
        replace_file(path, "x");
        FAIL() << "a write into a missing folder reported success";
    } catch (const FileError& e) {
        EXPECT_EQ(e.path(), path);
        EXPECT_FALSE(e.reason().empty());
        EXPECT_EQ(std::string(e.what()), "cannot write " + path + ": " + e.reason());
    }
    EXPECT_THROW(overwrite_file(file("missing.ini"), "x"), FileError);
    EXPECT_TRUE(names().empty());
}

TEST_F(Files, OverwriteRewritesInPlaceAndCutsTheRest) {
    const std::string path = file("dog.ini");
    std::ofstream(fs_path(path), std::ios::binary) << std::string(300, 'o');
    overwrite_file(path, "new");
    EXPECT_EQ(read_file(fs_path(path)), "new");
}

TEST(JoinPath, OneSeparatorBetweenFolderAndName) {
    const std::string sep(1, static_cast<char>(fs::path::preferred_separator));
    EXPECT_EQ(join_path("a", "b"), "a" + sep + "b");
    EXPECT_EQ(join_path("a/", "b"), "a/b");
    EXPECT_EQ(join_path("a" + sep, "b"), "a" + sep + "b");
}

}  // namespace
}  // namespace vudizoda::testing
