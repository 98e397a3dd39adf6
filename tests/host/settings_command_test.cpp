/*
 * Runs the settings command with argument lists against a fresh state folder and checks what it
 * returns, prints and writes to dog.ini and the conf file. Arguments it does not own give no
 * status, and --set checks every pair before writing anything. --show lists keys with their
 * meanings, and a hand-edited conf file keeps keys it does not know.
 */
#include "host/settings_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "read_file.h"
#include "supervisor/settings_conf.h"
#include "supervisor/settings_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

class SettingsCommand : public ::testing::Test {
protected:
    // An empty optional from settings_command means the arguments were not a settings command;
    // otherwise the status is packed with everything written to both streams.
    std::optional<Outcome> run(const std::vector<std::string>& arguments) {
        std::ostringstream out;
        std::ostringstream err;
        const auto status = settings_command(arguments, folder(), out, err);
        if (!status) return std::nullopt;
        return Outcome{*status, out.str(), err.str()};
    }
    // The state folder lies inside the temporary folder and is not created here; the test that
    // writes a conf file by hand creates it first.
    std::string folder() const { return (m_folder.path() / "state").string(); }
    std::string dog_ini() const { return folder() + "/dog.ini"; }
    std::string conf() const { return folder() + "/" + kConfFileName; }
    // Reads dog.ini back through the same reader the program uses; the dereference relies on an
    // earlier --set having written it.
    Settings settings() const { return read_settings_file(dog_ini())->settings; }

private:
    TempFolder m_folder;
};

TEST_F(SettingsCommand, OtherArgumentsStartTheProgram) {
    EXPECT_EQ(run({}), std::nullopt);
    EXPECT_EQ(run({"/dog:on", "--folder", "/x"}), std::nullopt);
}

// Every key is given in one --set; language=en is expected to store language code 2, and
// log_keep_days goes to the conf file rather than dog.ini.
TEST_F(SettingsCommand, SetWritesEveryKeyTheWindowHasAndTheSettingsFilesOwn) {
    const auto r = run({"--set", "interval=300", "server=192.168.1.1", "server_check=on",
                        "graphics_check=1", "process=看门狗 a", "process_check=on",
                        "sync_folder=/mnt/logs", "sync_check=on", "schedule=on",
                        "language=en", "log_keep_days=30"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 0) << r->err;
    Settings expected;
    expected.feed_interval = 300;
    expected.server_address = "192.168.1.1";
    expected.server_check = 1;
    expected.graphics_check = 1;
    expected.process_name = "看门狗 a";
    expected.process_check = 1;
    expected.sync_folder = "/mnt/logs";
    expected.sync_check = 1;
    expected.schedule_check = 1;
    expected.language_code = 2;
    EXPECT_EQ(settings(), expected);
    EXPECT_EQ(log_keep_days(read_conf_file(conf())), 30);
    EXPECT_NE(r->out.find("server = 192.168.1.1    # "), std::string::npos) << r->out;

    // --show lists every key with its value and meaning.
    const auto shown = run({"--show"});
    ASSERT_TRUE(shown);
    // Each expected line is searched with a leading newline, so it must start a line of the
    // listing.
    for (const char* line : {"interval = 300    # ", "server_check = on    # ", "language = en    # ",
                             "process = 看门狗 a    # ", "schedule = on    # ",
                             "log_keep_days = 30    # "})
        EXPECT_NE(shown->out.find(std::string("\n") + line), std::string::npos)
            << line << "\n" << shown->out;
}

TEST_F(SettingsCommand, ABadValueRefusesAllWithTheReasonAndWritesNothing) {
    ASSERT_EQ(run({"--set", "server=10.0.0.1"})->status, 0);
    const std::string before = read_file(dog_ini());
    const struct {
        std::string word;
        const char* reason;
    } cases[] = {
        {"interval=7", "5, 60, 180 or 300"},
        {"interval=", "5, 60, 180 or 300"},
        {"server=10.0.0", "not an IPv4 address"},
        {"server=0.0.0.0", "not an IPv4 address"},
        {"server=a.b.c.d", "not an IPv4 address"},
        {"server_check=yes", "on or off"},
        {"language=fr", "zh-hans, en, zh-hant"},
        {"log_keep_days=-3", "whole number of days"},
        {"process=" + std::string(300, 'x'), "longer than 254 bytes"},
        {"colour=red", "no such key"},
        {"interval", "not key=value"},
    };
    for (const auto& c : cases) {
        // Each bad word sits between two valid ones, so nothing may be written at all: dog.ini
        // must still equal what the first --set wrote, and the conf file, which log_keep_days
        // would create, must not exist.
        const auto r = run({"--set", "interval=5", c.word, "log_keep_days=3"});
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 1) << c.word;
        EXPECT_NE(r->err.find(c.reason), std::string::npos) << c.word << ": " << r->err;
        EXPECT_NE(r->err.find("nothing was written"), std::string::npos) << r->err;
        EXPECT_EQ(read_file(dog_ini()), before) << c.word;
        EXPECT_FALSE(std::filesystem::exists(conf())) << c.word;
    }
    EXPECT_EQ(run({"--set"})->status, 1);
}

// A command limit must leave the board its reset time at the interval it runs on: refused when
// set, and only a warning when another change makes one set before too long.
TEST_F(SettingsCommand, ACommandLimitThatLeavesTheBoardNoTimeIsRefusedWhenSet) {
    // With a 180 s interval a 58 s command limit is accepted; this sets up the state the next two
    // runs change.
    ASSERT_EQ(run({"--set", "interval=180", "check_command=db-alive", "check_timeout=58"})->status,
              0);
    // At interval 60 at most 52 s fits, so setting 57 is refused and the stored interval stays
    // 180.
    const auto refused = run({"--set", "interval=60", "check_timeout=57"});
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->status, 1);
    EXPECT_NE(refused->err.find("at most 52 s fits, with a second to spare; nothing was written"), std::string::npos)
        << refused->err;
    EXPECT_EQ(settings().feed_interval, 180);

    // Changing only the interval leaves the stored 58 s limit too long; this is accepted with a
    // warning on the error stream, and the new interval is saved.
    const auto shortened = run({"--set", "interval=60"});
    ASSERT_TRUE(shortened);
    EXPECT_EQ(shortened->status, 0);
    EXPECT_NE(shortened->err.find("check_timeout 58 s: with the 60 s feed interval"),
              std::string::npos)
        << shortened->err;
    EXPECT_NE(shortened->err.find("the supervisor will use what fits"), std::string::npos);
    EXPECT_EQ(settings().feed_interval, 60);
}

TEST_F(SettingsCommand, ShowOfAFolderWithNothingYetSaysWhatAStartWouldUse) {
    const auto r = run({"--show"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 0);
    // With no files yet, the listing shows the start-up defaults: interval 60 and log_keep_days 0.
    EXPECT_NE(r->out.find("\ninterval = 60    # "), std::string::npos) << r->out;
    EXPECT_NE(r->out.find("\nlog_keep_days = 0    # "), std::string::npos) << r->out;
    EXPECT_FALSE(std::filesystem::exists(dog_ini()));  // showing writes nothing
}

TEST_F(SettingsCommand, TheSettingsFileKeepsWhatItDoesNotKnowAndSaysSo) {
    std::filesystem::create_directories(folder());
    std::ofstream(conf()) << "# by hand\nsensor = cpu\n";
    const auto r = run({"--set", "log_keep_days=5"});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 0);
    EXPECT_NE(r->err.find("unknown key sensor, kept"), std::string::npos) << r->err;
    // The hand-written comment and the unknown key stay in place, and the new key is appended at
    // the end.
    EXPECT_EQ(read_file(conf()), "# by hand\nsensor = cpu\nlog_keep_days = 5\n");
}

}  // namespace
}  // namespace vudizoda::testing

#include "base/program_folder.h"
#include "host/start_up.h"

namespace vudizoda::testing {
namespace {

// A relative --folder is resolved against the current directory with its dot segment removed, and
// an absolute one is returned as given, trailing slash included. Without the switch, both programs
// use the executable's folder.
TEST(DataFolder, TheSwitchNamesItAbsoluteElseBesideTheExecutable) {
    const std::string here = std::filesystem::current_path().string();
    EXPECT_EQ(data_folder(Program::daemon, "/dog:on --folder state/./a"), here + "/state/a");
    EXPECT_EQ(data_folder(Program::window, "--folder /srv/v/"), "/srv/v/");
    // This build was made for no system install: beside the executable for both.
    EXPECT_EQ(data_folder(Program::daemon, ""), program_folder());
    EXPECT_EQ(data_folder(Program::window, "/dog:on"), program_folder());
}

}  // namespace
}  // namespace vudizoda::testing
