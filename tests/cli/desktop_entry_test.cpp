// The Linux start at logon: a desktop autostart entry that any folder name survives.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

#include "cli/autostart_linux.h"
#include "fakes.h"
#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

namespace fs = std::filesystem;

// Runs a shell command line; its status and what it printed.
std::pair<int, std::string> run_shell(const std::string& command) {
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return {-1, {}};
    std::string out;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    return {::pclose(pipe), out};
}

std::string shell_quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// The value of key in an entry, with the escapes of a string value undone.
std::string entry_value(const std::string& entry, const std::string& key) {
    const auto at = entry.find("\n" + key + "=");
    if (at == std::string::npos) return {};
    const auto from = at + key.size() + 2;
    const std::string raw = entry.substr(from, entry.find('\n', from) - from);
    std::string out;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i] != '\\' || i + 1 == raw.size()) {
            out.push_back(raw[i]);
            continue;
        }
        const char e = raw[++i];
        out.push_back(e == 's' ? ' ' : e == 'n' ? '\n' : e == 't' ? '\t' : e == 'r' ? '\r' : e);
    }
    return out;
}

TEST(AutostartEntryPath, ConfigHomeWhenAbsoluteElseHomeConfig) {
    struct Case {
        const char* config;
        const char* home;
        std::optional<std::string> path;
    };
    const Case cases[] = {
        {"/x/cfg", "/home/u", "/x/cfg/autostart/vudizoda.desktop"},
        {nullptr, "/home/u", "/home/u/.config/autostart/vudizoda.desktop"},
        {"", "/home/u", "/home/u/.config/autostart/vudizoda.desktop"},
        {"cfg", "/home/u", "/home/u/.config/autostart/vudizoda.desktop"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(autostart_entry_path(c.config, c.home), c.path) << (c.config ? c.config : "-");
}

class DesktopEntry : public ::testing::Test {
protected:
    DesktopEntry() {
        fs::create_directories(program);
        fs::copy_file(VUDIZODA_BIN, program / "vudizoda");
    }
    void write() { write_desktop_entry(place(), entry.string(), messages); }
    ProgramPlace place() const { return {program.string(), (program / "vudizoda").string()}; }

    TempFolder temp;
    // Every character that means something to a desktop entry, a shell or printf.
    fs::path program = temp.path() / "Dog 100% \"q\" $HOME `x` \\d 'a' ~;#";
    fs::path entry = temp.path() / "config/autostart/vudizoda.desktop";
    RecordingMessages messages;
};

TEST_F(DesktopEntry, IsValidAndItsExecLineRunsThisBinaryInItsFolder) {
    write();
    ASSERT_TRUE(fs::exists(entry)) << (messages.shown.empty() ? "" : messages.shown[0]);
    const std::string text = read_file(entry);

    if (std::string(DESKTOP_FILE_VALIDATE).empty()) {
        ADD_FAILURE() << "desktop-file-validate is missing (scripts/install-deps installs it)";
    } else {
        const auto [status, output] =
            run_shell(std::string(DESKTOP_FILE_VALIDATE) + " " + shell_quoted(entry) + " 2>&1");
        EXPECT_EQ(status, 0) << output << text;
        EXPECT_EQ(output, "") << text;
    }

    // The launcher undoes the string escapes and "%%"; what is left is one quoted word that
    // a shell reads the same way.
    std::string exec = entry_value(text, "Exec");
    for (auto at = exec.find("%%"); at != std::string::npos; at = exec.find("%%", at + 1))
        exec.erase(at, 1);
    const auto [status, output] = run_shell(exec + " --version");
    EXPECT_EQ(status, 0) << exec;
    EXPECT_EQ(output.rfind("vudizoda ", 0), 0u) << exec << "\n" << output;
    EXPECT_EQ(entry_value(text, "Path"), program.string());

    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_NE(messages.shown[0].find(entry.string()), std::string::npos);
    EXPECT_NE(messages.shown[0].find("Delete this file"), std::string::npos);
}

// GLib's launcher, as GNOME's autostart uses it, starts the entry for each awkward folder:
// a script standing in for the program notes the folder it was started in.
TEST(DesktopEntryLaunch, GioLaunchStartsTheProgramInItsFolderWhateverTheFolderIsCalled) {
    if (std::string(GIO_BIN).empty()) {
        ADD_FAILURE() << "gio is missing (scripts/install-deps installs libglib2.0-bin)";
        return;
    }
    const char* const folders[] = {
        "plain",
        "two  blanks and\ta tab",
        "quotes \"double\" 'single'",
        "dollar $HOME ${x} $(id)",
        "percent 100% %f %%u",
        "back\\slash \\n \\\\",
        "backtick `id`",
        "喂狗器 程序",
        "equals a=b",
    };
    TempFolder temp;
    for (const char* name : folders) {
        SCOPED_TRACE(name);
        const fs::path folder = temp.path() / name;
        fs::create_directories(folder);
        const fs::path script = folder / "vudizoda";
        std::ofstream(script) << "#!/bin/sh\npwd > started.tmp && mv started.tmp started\n";
        fs::permissions(script, fs::perms::owner_all);
        const fs::path entry = temp.path() / "entry.desktop";
        RecordingMessages messages;
        write_desktop_entry({folder.string(), script.string()}, entry.string(), messages);

        const auto [status, output] =
            run_shell(std::string(GIO_BIN) + " launch " + shell_quoted(entry) + " 2>&1");
        ASSERT_EQ(status, 0) << output << read_file(entry);
        // gio returns once the program is spawned; the note follows.
        const fs::path started = folder / "started";
        for (int i = 0; i < 100 && !fs::exists(started); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(fs::exists(started)) << read_file(entry);
        EXPECT_EQ(read_file(started), folder.string() + "\n");
    }
}

TEST_F(DesktopEntry, AReplacedEntryIsWholeAndLeavesNothingBeside) {
    fs::create_directories(entry.parent_path());
    std::ofstream(entry) << std::string(4000, '#');
    write();
    EXPECT_EQ(read_file(entry), desktop_entry_text(place()));
    EXPECT_EQ(names_in(entry.parent_path()), std::vector<std::string>{"vudizoda.desktop"});
}

TEST_F(DesktopEntry, FailuresNameTheFileAndLeaveTheOldEntryAlone) {
    fs::create_directories(entry.parent_path());
    const std::string old_entry = "[Desktop Entry]\nType=Application\nName=old\nExec=old\n";
    std::ofstream(entry) << old_entry;
    const auto old_entry_is_alone = [&] {
        EXPECT_EQ(read_file(entry), old_entry);
        EXPECT_EQ(names_in(entry.parent_path()), std::vector<std::string>{"vudizoda.desktop"});
    };

    // A full disk, played by a file size limit: the write stops part way.
    struct sigaction ignore {
    }, before{};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGXFSZ, &ignore, &before);
    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limit = saved;
    limit.rlim_cur = 40;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    write();
    ::setrlimit(RLIMIT_FSIZE, &saved);
    ::sigaction(SIGXFSZ, &before, nullptr);
    old_entry_is_alone();

    // A path that is no UTF-8 cannot stand in an entry.
    const fs::path good_program = program;
    program = temp.path() / "bad\xff";
    write();
    old_entry_is_alone();

    // A folder that cannot be made because a file holds its name.
    program = good_program;
    fs::remove_all(entry.parent_path());
    std::ofstream(entry.parent_path()) << "x";
    write();
    EXPECT_FALSE(fs::is_directory(entry.parent_path()));

    ASSERT_EQ(messages.shown.size(), 3u);
    for (const std::string& text : messages.shown) {
        EXPECT_NE(text.find("Cannot write " + entry.string() + ": "), std::string::npos) << text;
        EXPECT_EQ(text.find("Delete this file"), std::string::npos) << text;
    }
    EXPECT_NE(messages.shown[0].find("File too large"), std::string::npos) << messages.shown[0];
    EXPECT_NE(messages.shown[1].find("UTF-8"), std::string::npos) << messages.shown[1];
}

}  // namespace
}  // namespace vudizoda::testing
