#include "log/log_files.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "base/ansi_text.h"
#include "log/log_text.h"
#include "log/message_lines.h"

namespace vudizoda {
namespace fs = std::filesystem;
namespace {

constexpr char kSeparator = static_cast<char>(fs::path::preferred_separator);

// Paths are UTF-8 strings everywhere in the program; this is where they become paths.
fs::path to_path(const std::string& utf8) {
    return fs::path(std::u8string(utf8.begin(), utf8.end()));
}

bool ends_with_separator(const std::string& folder) {
    return !folder.empty() && (folder.back() == '/' || folder.back() == kSeparator);
}

// A user may type the sync folder with a trailing separator; do not double it.
std::string join(const std::string& folder, const std::string& name) {
    return ends_with_separator(folder) ? folder + name : folder + kSeparator + name;
}

std::string two_digits(int n) {
    const std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

std::string errno_text() { return errno != 0 ? std::strerror(errno) : "unknown error"; }

// Creates one missing folder level; an existing folder is fine.
std::string make_folder(const std::string& folder) {
    std::error_code ec;
    fs::create_directory(to_path(folder), ec);
    if (ec) return "cannot create folder " + folder + ": " + ec.message();
    return {};
}

// Replaces the file completely. The stream state is checked after close, because a full
// disk often shows only when the buffer is flushed.
std::string write_whole_file(const std::string& path, const std::string& bytes) {
    errno = 0;
    std::ofstream out(to_path(path), std::ios::binary | std::ios::trunc);
    if (!out) return "cannot write " + path + ": " + errno_text();
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) return "cannot write " + path + ": " + errno_text();
    return {};
}

std::string copy_to_sync_folder(const std::string& file, const std::string& sync_dir,
                                const std::string& name) {
    // An empty folder would copy into the current directory, which is not what was asked for.
    if (sync_dir.empty()) return "sync folder is empty";
    std::error_code ec;
    fs::copy_file(to_path(file), to_path(join(sync_dir, name)),
                  fs::copy_options::overwrite_existing, ec);
    if (ec) return "cannot copy log to sync folder " + sync_dir + ": " + ec.message();
    return {};
}

}  // namespace

std::string log_file_name(LogKind kind, const LocalTime& t) {
    if (kind == LogKind::last3min) return "last3min.log";
    const char* prefix = kind == LogKind::hourly ? "log" : "rst";
    return prefix + date_text(t) + "-" + two_digits(t.hour) + "-" + two_digits(t.minute) + "-" +
           two_digits(t.second) + ".log";
}

std::string log_file_content(LogKind kind, const LocalTime& t, std::string_view box_text) {
    // Only the hourly header has a blank between date and time; the others never had one.
    const char* separator = kind == LogKind::hourly ? " " : "";
    std::string content = lines::save_mark + date_text(t) + separator + time_text(t) + kCrLf;
    content += kCrLf;
    content += box_text;
    content += kCrLf;
    return content;
}

std::string log_root(const std::string& program_folder) { return join(program_folder, "log"); }

std::string machine_folder(const LogPlace& place) {
    const std::string root = log_root(place.program_folder);
    return place.computer.empty() ? root : join(root, place.computer);
}

std::vector<std::string> write_log_file(const LogPlace& place, LogKind kind, const LocalTime& t,
                                        std::string_view box_text, bool* written) {
    if (written) *written = false;
    const std::string root = log_root(place.program_folder);
    const std::string folder = machine_folder(place);
    const std::string name = log_file_name(kind, t);
    const std::string path = join(folder, name);

    // The root is made at start-up; make it here too if it went missing, so no log is lost.
    std::string problem = make_folder(root);
    if (problem.empty() && folder != root) problem = make_folder(folder);
    if (problem.empty())
        problem = write_whole_file(path, to_ansi(log_file_content(kind, t, box_text)));
    // Without a local file there is nothing sound to copy.
    if (!problem.empty()) return {problem};
    if (written) *written = true;

    if (!place.sync) return {};
    problem = copy_to_sync_folder(path, place.sync_dir, name);
    if (!problem.empty()) return {problem};
    return {};
}

}  // namespace vudizoda
