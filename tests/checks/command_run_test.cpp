// The administrator's commands on POSIX: run without a shell, ended with whatever they started
// at their limit. How a command line is split is in command_words_test.cpp.
#include "checks/command_run.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

class RunCommand : public ::testing::Test {
protected:
    // Writes a /bin/sh script into the temporary folder and gives its owner all rights, so
    // run_command can start it directly by its path.
    std::string script(const std::string& name, const std::string& body) {
        const fs::path p = m_temp.path() / name;
        std::ofstream(p) << "#!/bin/sh\n" << body;
        fs::permissions(p, fs::perms::owner_all);
        return p.string();
    }
    std::string folder() const { return m_temp.path().string(); }
    testing::TempFolder m_temp;
};

TEST_F(RunCommand, ExitStatusAndOutputInItsFolderWithNoShellBetween) {
    // The script prints its folder, its first argument and one stderr line. $HOME coming back
    // literally shows that no shell expanded it, and stderr follows stdout in the one output.
    const std::string check = script("check.sh", "pwd; echo \"$1\"; echo oops >&2; exit 3\n");
    const Result<CommandRun> run = run_command({check, "$HOME"}, folder(), 10'000);
    ASSERT_TRUE(run) << run.error();
    EXPECT_EQ(run->exit_status, 3);
    EXPECT_FALSE(run->timed_out);
    // The folder is compared in canonical form, as pwd in the script may print it with links
    // resolved.
    EXPECT_EQ(run->output, fs::canonical(folder()).string() + "\n$HOME\noops\n");
    EXPECT_EQ(last_lines(run->output, 2), "$HOME\noops\n");

    const Result<CommandRun> ok = run_command({"true"}, folder(), 10'000);  // found on PATH
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->exit_status, 0);
    const Result<CommandRun> missing = run_command({folder() + "/no-such"}, folder(), 10'000);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.error().find("no-such"), std::string::npos) << missing.error();
}

// A command that hangs is ended at its limit, and so is what it started.
TEST_F(RunCommand, AtTheLimitTheCommandAndItsChildrenAreEnded) {
    const std::string pid_file = folder() + "/child.pid";
    const std::string hang =
        script("hang.sh", "sleep 300 & echo $! > " + pid_file + "\necho started\nwait\n");
    // The script backgrounds a sleep, saves its pid and waits on it. At the one-second limit the
    // run must report a timeout, status 124 and only the line printed before.
    const Result<CommandRun> run = run_command({hang}, folder(), 1'000);
    ASSERT_TRUE(run) << run.error();
    EXPECT_TRUE(run->timed_out);
    EXPECT_EQ(run->exit_status, 124);
    EXPECT_EQ(run->output, "started\n");
    // Killed, it may still wait as a zombie for whoever inherits it to reap it.
    const fs::path stat =
        "/proc/" + std::to_string(std::stoi(testing::read_file(pid_file))) + "/stat";
    bool ended = false;
    // Polls /proc for up to about two seconds, 100 tries 20 ms apart; the child counts as ended
    // once its stat file is gone or shows state Z.
    for (int i = 0; i < 100 && !ended; ++i) {
        const std::string text = fs::exists(stat) ? testing::read_file(stat) : std::string();
        ended = text.empty() || text.find(") Z") != std::string::npos;
        if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_TRUE(ended) << "the command's child outlived the limit";
}

TEST_F(RunCommand, ASettingsFileOthersMayChangeRunsNoCommand) {
    const fs::path conf = m_temp.path() / "vudizoda.conf";
    std::ofstream(conf) << "check_command = true\n";
    ::chmod(conf.c_str(), 0644);
    EXPECT_TRUE(commands_allowed_from(conf.string()));
    // 0644 passes; 0664 and 0646 give group or others write access, and each must be refused with
    // a message naming the file and its mode.
    for (const mode_t mode : {0664, 0646}) {
        ::chmod(conf.c_str(), mode);
        const Status allowed = commands_allowed_from(conf.string());
        ASSERT_FALSE(allowed);
        EXPECT_NE(allowed.error().find(conf.string()), std::string::npos) << allowed.error();
        EXPECT_NE(allowed.error().find("mode 06"), std::string::npos) << allowed.error();
    }
}

}  // namespace
}  // namespace vudizoda
