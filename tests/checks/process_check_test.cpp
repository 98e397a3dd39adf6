#include "checks/process_check.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "checks/process_linux.h"
#include "checks/process_parts.h"
#include "temp_folder.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

struct FakeProcess {
    int pid;
    std::string comm;  // as the kernel keeps it: at most 15 characters
    char state;
    std::string cmdline;  // words separated by NUL; empty for kernel threads and zombies
    std::string exe;      // link target; empty: the link cannot be read
};

// A small tree laid out like /proc, removed again at the end.
class ProcTree {
public:
    ProcTree() {
        fs::create_directories(m_root / "self");  // not a pid: ignored
    }

    void add(const FakeProcess& process) {
        const fs::path dir = m_root / std::to_string(process.pid);
        fs::create_directories(dir);
        std::ofstream(dir / "stat", std::ios::binary)
            << process.pid << " (" << process.comm << ") " << process.state
            << " 1 100 100 0 -1 4194560 0 0 0 0 1 2 0 0 20 0 1 0 42\n";
        std::ofstream(dir / "cmdline", std::ios::binary) << process.cmdline;
        if (!process.exe.empty()) fs::create_symlink(process.exe, dir / "exe");
    }
    // A process that ended between the listing and the reading of its files.
    void add_vanished(int pid) { fs::create_directories(m_root / std::to_string(pid)); }

    const fs::path& root() const { return m_root; }

private:
    testing::TempFolder m_temp;
    const fs::path m_root = m_temp.path();
};

std::string argv0(std::string path) { return path + std::string(1, '\0') + "--flag" + '\0'; }

class NobodyHangs final : public WindowProber {
public:
    bool any_window_not_responding(const std::vector<std::int64_t>&) override { return false; }
};

std::vector<std::int64_t> pids_of(const std::vector<ProcessEntry>& entries) {
    std::vector<std::int64_t> pids;
    for (const ProcessEntry& entry : entries) pids.push_back(entry.pid);
    return pids;
}

TEST(ProcessTable, MatchesTheFullProgramNameWhereverTheKernelKeepsIt) {
    ProcTree tree;
    tree.add({101, "dogfeeder", 'S', argv0("/usr/bin/dogfeeder"), "/usr/bin/dogfeeder"});
    // comm cut to 15; the exe link belongs to root and cannot be read
    tree.add({102, "supervisor-dash", 'R', argv0("/opt/sd/supervisor-dashboard"), ""});
    tree.add({103, "kworker/0:1", 'I', "", ""});
    tree.add({104, "Editor", 'S', argv0("Editor"), "/usr/bin/Editor"});
    // renamed itself with prctl; the command line and the exe link still name the program
    tree.add({105, "renamed", 'S', argv0("/usr/lib/realname"), "/usr/lib/realname"});
    // a zombie keeps only its cut comm
    tree.add({106, "long-running-jo", 'Z', "", ""});
    // rewrote its command line, and its binary was replaced by an update
    tree.add(
        {107, "updated-tool", 'S', argv0("tool: worker"), "/usr/bin/updated-tool-bin (deleted)"});
    // renamed itself to something that looks like the fields that follow comm in stat
    tree.add({108, "we ird) R (x", 'S', argv0("/usr/bin/odd"), "/usr/bin/odd"});
    tree.add({109, "dogfeeder", 'R', argv0("dogfeeder"), ""});
    tree.add_vanished(110);

    const auto table = make_proc_process_table(tree.root());
    const struct {
        std::string name;
        std::vector<std::int64_t> pids;
    } cases[] = {
        {"dogfeeder", {101, 109}},
        {"dogfeeder.exe", {101, 109}},
        {"dogfeed", {}},
        {"supervisor-dashboard", {102}},
        {"supervisor-dashboard.exe", {102}},
        {"kworker/0:1", {103}},
        {"Editor", {104}},
        {"editor", {}},
        {"EDITOR.EXE", {}},
        {"realname", {105}},
        {"renamed", {105}},
        {"long-running-job", {106}},
        {"updated-tool-bin", {107}},
        {"we ird) R (x", {108}},
        {"bin", {}},
        {".exe", {}},
        {"nothing-like-it", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(pids_of(*table->processes_named(c.name)), c.pids) << c.name;
    }
}

TEST(ProcessCheck, EveryProcessOfTheNameMustRun) {
    ProcTree tree;
    tree.add({201, "alpha", 'S', argv0("/bin/alpha"), ""});
    tree.add({202, "alpha", 'R', argv0("/bin/alpha"), ""});
    tree.add({203, "beta", 'S', argv0("/bin/beta"), ""});
    tree.add({204, "beta", 'T', argv0("/bin/beta"), ""});
    tree.add({205, "gamma", 'Z', "", ""});
    tree.add({206, "traced", 't', argv0("/bin/traced"), ""});
    tree.add({207, "dead", 'X', "", ""});
    tree.add({208, "diskbound", 'D', argv0("/bin/diskbound"), ""});
    tree.add({209, "it's", 'S', argv0("/bin/it's"), ""});

    const auto check =
        make_process_check(make_proc_process_table(tree.root()), std::make_unique<NobodyHangs>());
    const struct {
        std::string name;
        bool responding;
    } cases[] = {
        {"alpha", true}, {"alpha.exe", true}, {"beta", false}, {"gamma", false}, {"traced", false},
        {"dead", false}, {"diskbound", true}, {"", false},     {"it's", false},  {"absent", false},
    };
    for (const auto& c : cases) EXPECT_EQ(*check->responding(c.name), c.responding) << c.name;
}

// A list that cannot be read says nothing of the program: not a verdict that would reset.
TEST(ProcessCheck, UnreadableProcessListIsAFailureNotAVerdict) {
    const auto check = make_process_check(make_proc_process_table("/nonexistent/proc"),
                                          std::make_unique<NobodyHangs>());
    const Result<bool> responding = check->responding("init");
    ASSERT_FALSE(responding.ok());
    EXPECT_NE(responding.error().find("/nonexistent/proc"), std::string::npos) << responding.error();
}

struct FixedTable final : ProcessTable {
    std::vector<ProcessEntry> entries;
    Result<std::vector<ProcessEntry>> processes_named(std::string_view) override {
        return entries;
    }
};

struct RecordingProber final : WindowProber {
    bool hangs = false;
    bool fails = false;
    std::vector<std::int64_t>* asked;
    explicit RecordingProber(std::vector<std::int64_t>* asked_about) : asked(asked_about) {}
    bool any_window_not_responding(const std::vector<std::int64_t>& pids) override {
        *asked = pids;
        if (fails) throw std::runtime_error("display went away");
        return hangs;
    }
};

// A prober that cannot ask is no verdict either (responding: none).
TEST(ProcessCheck, WindowsOfEveryProcessAreAskedAndOneHungWindowFails) {
    const struct {
        bool hangs, fails;
        std::optional<bool> responding;
    } cases[] = {{false, false, true}, {true, false, false}, {false, true, std::nullopt}};
    for (const auto& c : cases) {
        auto table = std::make_unique<FixedTable>();
        table->entries = {{31, ProcessState::running}, {32, ProcessState::running}};
        std::vector<std::int64_t> asked;
        auto prober = std::make_unique<RecordingProber>(&asked);
        prober->hangs = c.hangs;
        prober->fails = c.fails;
        const auto check = make_process_check(std::move(table), std::move(prober));

        const Result<bool> responding = check->responding("app");
        EXPECT_EQ(responding ? std::optional<bool>(*responding) : std::nullopt, c.responding)
            << c.hangs << c.fails;
        EXPECT_EQ(asked, (std::vector<std::int64_t>{31, 32}));
    }
}

}  // namespace
}  // namespace vudizoda
