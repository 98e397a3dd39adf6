// The administrator's commands on Windows: CreateProcess without a shell, each word quoted so
// the program's C runtime splits the command line back into the same words, and a job object
// that ends the command and what it started at the limit. The command is a helper program of
// our own (windows_command_helper.cpp) from the test's folder.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "base/program_folder.h"
#include "checks/command_run.h"
#include "temp_folder.h"

namespace vudizoda {
namespace {

class RunCommand : public ::testing::Test {
protected:
    Result<CommandRun> helper(std::vector<std::string> words, int timeout_ms = 30'000) {
        words.insert(words.begin(), program_folder() + "\\vdz_command_helper.exe");
        return run_command(words, folder(), timeout_ms);
    }
    std::string folder() const { return m_temp.path().string(); }
    testing::TempFolder m_temp;
};

TEST_F(RunCommand, ExitStatusAndBothOutputsInItsFolder) {
    const Result<CommandRun> run = helper({"report", "plain"});
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exit_status, 3);
    EXPECT_FALSE(run->timed_out);
    EXPECT_EQ(run->output, folder() + "\n[plain]\noops\n");
}

TEST_F(RunCommand, EveryWordArrivesAsGiven) {
    const std::vector<std::string> words = {
        "two words",      "",           "tab\there",         "say \"hi\"", "\"",
        "C:\\a folder\\", "a\\\\\"b c", "\\\\server\\share", "ends\\",     "开机",
    };
    std::vector<std::string> command = {"report"};
    command.insert(command.end(), words.begin(), words.end());
    std::string expected = folder() + "\n";
    for (const std::string& w : words) expected += "[" + w + "]\n";
    const Result<CommandRun> run = helper(command);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->output, expected + "oops\n");
}

TEST_F(RunCommand, AProgramThatCannotStartIsAFailureNamingIt) {
    for (const std::string& program : {folder() + "\\no-such.exe", std::string("vdz-no-such")}) {
        const Result<CommandRun> run = run_command({program}, folder(), 10'000);
        ASSERT_FALSE(run) << program;
        EXPECT_NE(run.error().find(program), std::string::npos) << run.error();
    }
}

// A command that hangs is ended at its limit, and so is the child it started. The helper hands
// this process a handle to that child before the limit: it must be signalled, with the exit
// code the job was ended with.
TEST_F(RunCommand, AtTheLimitTheCommandAndItsChildAreEnded) {
    const Result<CommandRun> run = helper({"hang", std::to_string(GetCurrentProcessId())}, 3'000);
    ASSERT_TRUE(run) << run.error();
    EXPECT_TRUE(run->timed_out);
    EXPECT_EQ(run->exit_status, 124);
    ASSERT_EQ(run->output.rfind("child ", 0), 0u) << run->output;
    const HANDLE child = reinterpret_cast<HANDLE>(std::stoull(run->output.substr(6)));
    EXPECT_EQ(WaitForSingleObject(child, 10'000), WAIT_OBJECT_0)
        << "the command's child outlived the limit";
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(child, &code));
    EXPECT_EQ(code, 124u) << "the child ended by itself, not with the command's job";
    CloseHandle(child);
}

}  // namespace
}  // namespace vudizoda
