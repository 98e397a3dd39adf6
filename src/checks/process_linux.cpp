#include "checks/process_linux.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "base/files.h"

namespace vudizoda {
namespace {

namespace fs = std::filesystem;

// The kernel cuts a process's comm to this many characters.
constexpr std::size_t comm_length = 15;

// The names one process goes by. comm may be cut short; the other two are empty when
// unreadable (kernel threads, zombies, other users' processes).
struct ProcessNames {
    std::string comm;
    std::string command;     // basename of the command line's first word
    std::string executable;  // basename of the exe link
};

// A /proc file; nothing when it cannot be read (the caller tells a gone process from a
// failure).
std::optional<std::string> read_file(const fs::path& path) {
    constexpr std::size_t kLongest = 64 * 1024;  // a stat line or a command line
    Result<std::string> text = read_file_bytes(path.string(), kLongest);
    if (!text) return std::nullopt;
    return std::move(*text);
}

std::string basename_of(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

bool is_pid(const std::string& text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

ProcessState state_from_letter(char letter) {
    switch (letter) {
        case 'T':
        case 't':
            return ProcessState::stopped;
        case 'Z':
        case 'X':
        case 'x':
            return ProcessState::ended;
        default:
            return ProcessState::running;
    }
}

// "pid (comm) S ...": comm may itself hold blanks and parentheses, so its end is the last ')'.
std::optional<std::pair<std::string, ProcessState>> parse_stat(const std::string& stat) {
    const std::size_t open = stat.find('(');
    const std::size_t close = stat.rfind(')');
    if (open == std::string::npos || close == std::string::npos || close < open ||
        close + 2 >= stat.size()) {
        return std::nullopt;
    }
    return std::pair{stat.substr(open + 1, close - open - 1), state_from_letter(stat[close + 2])};
}

std::string command_name(const fs::path& dir) {
    const std::optional<std::string> cmdline = read_file(dir / "cmdline");
    if (!cmdline) return {};
    return basename_of(std::string_view(*cmdline).substr(0, cmdline->find('\0')));
}

std::string executable_name(const fs::path& dir) {
    std::error_code error;
    const fs::path target = fs::read_symlink(dir / "exe", error);
    if (error) return {};
    std::string name = target.filename().string();
    // A program replaced on disk while it runs still is that program.
    constexpr std::string_view deleted = " (deleted)";
    if (name.ends_with(deleted)) name.resize(name.size() - deleted.size());
    return name;
}

bool goes_by(const ProcessNames& names, std::string_view wanted) {
    if (wanted == names.command || wanted == names.executable || wanted == names.comm) {
        return true;
    }
    // Only a cut comm is left to go by: a long name matches by its first characters.
    return names.command.empty() && names.executable.empty() && names.comm.size() == comm_length &&
           wanted.size() > comm_length && wanted.starts_with(names.comm);
}

bool is_named(const ProcessNames& names, std::string_view name) {
    if (goes_by(names, name)) return true;
    // A settings file brought over from Windows names the program with its extension.
    constexpr std::string_view windows_extension = ".exe";
    return name.size() > windows_extension.size() && name.ends_with(windows_extension) &&
           goes_by(names, name.substr(0, name.size() - windows_extension.size()));
}

class ProcProcessTable final : public ProcessTable {
public:
    explicit ProcProcessTable(fs::path root) : m_root(std::move(root)) {}

    Result<std::vector<ProcessEntry>> processes_named(std::string_view name) override {
        const auto cannot_list = [this](const std::error_code& error) {
            return Result<std::vector<ProcessEntry>>::failure(
                "cannot list processes in " + m_root.string() + ": " + error.message());
        };
        std::error_code error;
        fs::directory_iterator entry(m_root, error);
        if (error) return cannot_list(error);
        std::vector<ProcessEntry> found;
        for (; entry != fs::directory_iterator(); entry.increment(error)) {
            if (error) return cannot_list(error);
            const std::string pid = entry->path().filename().string();
            if (!is_pid(pid)) continue;
            const Status added = add_if_named(entry->path(), std::stoll(pid), name, found);
            if (!added) return Result<std::vector<ProcessEntry>>::failure(added.error());
        }
        // A failed step ends the iteration as if the listing were complete: a program not
        // reached yet would read as lost.
        if (error) return cannot_list(error);
        std::sort(found.begin(), found.end(),
                  [](const ProcessEntry& a, const ProcessEntry& b) { return a.pid < b.pid; });
        return found;
    }

private:
    // A process that ends while it is looked at has simply gone: it is skipped. A stat file
    // that is there but cannot be read fails the listing: skipping it would read as a lost
    // program and reset a healthy PC.
    static Status add_if_named(const fs::path& dir, std::int64_t pid, std::string_view name,
                               std::vector<ProcessEntry>& found) {
        const std::optional<std::string> stat = read_file(dir / "stat");
        std::error_code gone;
        if (!stat && fs::exists(dir / "stat", gone))
            return failed("cannot read " + (dir / "stat").string());
        if (!stat) return done();
        const auto parsed = parse_stat(*stat);
        if (!parsed) return done();
        const ProcessNames names{parsed->first, command_name(dir), executable_name(dir)};
        if (is_named(names, name)) found.push_back({pid, parsed->second});
        return done();
    }

    fs::path m_root;
};

}  // namespace

std::unique_ptr<ProcessTable> make_proc_process_table(std::filesystem::path root) {
    return std::make_unique<ProcProcessTable>(std::move(root));
}

std::unique_ptr<ProcessTable> make_system_process_table() { return make_proc_process_table(); }

}  // namespace vudizoda
