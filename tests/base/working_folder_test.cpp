// Windows only: the folders are the system's own.
#include "base/working_folder.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

namespace vudizoda {
namespace {

// Asks the system where its Windows folder is, so the cases below do not depend on the drive or
// folder name of the machine running the test.
std::string windows_folder() {
    char path[MAX_PATH + 1] = {};
    ::GetWindowsDirectoryA(path, MAX_PATH + 1);
    return path;
}

TEST(WorkingFolder, TheWindowsFolderAndWhatIsInsideItAreTheSystems) {
    const std::string windows = windows_folder();
    std::string other_case = windows;
    for (char& c : other_case) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // The comparison ignores case and one trailing backslash, and it takes in folders below the
    // Windows folder. It does not take a name that merely starts with it, the drive root, other
    // drives or the empty string.
    const std::pair<std::string, bool> cases[] = {
        {windows, true},
        {windows + "\\", true},
        {other_case, true},
        {windows + "\\system32", true},
        {other_case + "\\SysWOW64", true},
        {windows + "Apps", false},
        {windows.substr(0, 3), false},  // C:\ itself
        {"C:\\vudizoda", false},
        {"D:\\狗\\windows", false},
        {"", false},
    };
    for (const auto& [folder, system] : cases) EXPECT_EQ(is_system_folder(folder), system) << folder;
}

// Started from the Run list the program finds task.txt beside itself; started from anywhere
// else it keeps the folder it was given.
TEST(WorkingFolder, OnlyASystemWorkingFolderIsLeftForTheProgramFolder) {
    const auto before = std::filesystem::current_path();
    const auto program = std::filesystem::temp_directory_path() / L"喂狗 working folder";
    std::filesystem::create_directories(program);
    const auto u8 = program.u8string();
    const std::string program_utf8(u8.begin(), u8.end());

    // Any folder below the Windows folder counts as a system one, so starting in system32 must
    // make the call report true and move to the program folder.
    std::filesystem::current_path(windows_folder() + "\\system32");
    EXPECT_TRUE(leave_system_working_folder(program_utf8));
    EXPECT_EQ(std::filesystem::current_path(), program);

    const auto elsewhere = program.parent_path();
    std::filesystem::current_path(elsewhere);
    EXPECT_FALSE(leave_system_working_folder(program_utf8));
    EXPECT_EQ(std::filesystem::current_path(), elsewhere);

    // The working folder is process-wide, so it is put back for the tests that run after this one.
    std::filesystem::current_path(before);
    std::filesystem::remove(program);
}

}  // namespace
}  // namespace vudizoda
