#include "log/log_files.h"

#include <filesystem>
#include <optional>
#include <system_error>

#include "base/ansi_text.h"
#include "base/files.h"
#include "log/log_text.h"
#include "log/message_lines.h"

namespace vudizoda {
namespace fs = std::filesystem;
namespace {

std::string two_digits(int n) {
    const std::string s = std::to_string(n);
    return s.size() < 2 ? "0" + s : s;
}

// Creates one missing folder level; an existing folder is fine.
std::string make_folder(const std::string& folder) {
    std::error_code ec;
    fs::create_directory(fs_path(folder), ec);
    if (ec) return "cannot create folder " + folder + ": " + ec.message();
    return {};
}

// Through the file module: synced, and a rewrite never leaves the file short or empty. The
// reset log must be on disk before the byte that has the board reset this PC.
// Failures are reported, not thrown: feeding goes on.
std::optional<FileError> write_whole_file(const std::string& path, std::string_view bytes) {
    try {
        replace_file(path, bytes);
    } catch (const FileError& e) {
        return e;
    }
    return std::nullopt;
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

std::string log_root(const std::string& program_folder) { return join_path(program_folder, "log"); }

std::string machine_folder(const LogPlace& place) {
    const std::string root = log_root(place.program_folder);
    return place.computer.empty() ? root : join_path(root, place.computer);
}

std::vector<std::string> write_log_file(const LogPlace& place, LogKind kind, const LocalTime& t,
                                        std::string_view box_text, bool* written) {
    if (written) *written = false;
    const std::string root = log_root(place.program_folder);
    const std::string folder = machine_folder(place);
    const std::string name = log_file_name(kind, t);
    const std::string path = join_path(folder, name);

    // The root is made at start-up; make it here too if it went missing, so no log is lost.
    std::string problem = make_folder(root);
    if (problem.empty() && folder != root) problem = make_folder(folder);
    const std::string bytes = to_ansi(log_file_content(kind, t, box_text));
    if (problem.empty()) {
        if (const auto error = write_whole_file(path, bytes)) problem = error->what();
    }
    // Without a local file there is nothing sound to copy.
    if (!problem.empty()) return {problem};
    if (written) *written = true;

    if (!place.sync) return {};
    // An empty folder would write into the current directory, which is not what was asked for.
    if (place.sync_dir.empty()) return {"sync folder is empty"};
    if (const auto error = write_whole_file(join_path(place.sync_dir, name), bytes))
        return {"cannot copy log to sync folder " + place.sync_dir + ": " + error->reason()};
    return {};
}

}  // namespace vudizoda
