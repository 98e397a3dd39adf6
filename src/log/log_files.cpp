#include "log/log_files.h"

#include <filesystem>
#include <system_error>

#include "base/ansi_text.h"
#include "base/files.h"
#include "log/log_text.h"
#include "log/message_lines.h"

namespace vudizoda {
namespace fs = std::filesystem;
namespace {

// Creates one missing folder level; an existing folder is fine.
Status make_folder(const std::string& folder) {
    std::error_code ec;
    fs::create_directory(fs_path(folder), ec);
    if (ec) return failed("cannot create folder " + folder + ": " + ec.message());
    return done();
}

}  // namespace

std::string log_file_name(LogKind kind, const LocalTime& t) {
    if (kind == LogKind::last3min) return "last3min.log";
    const char* prefix = kind == LogKind::hourly ? "log" : "rst";
    return prefix + date_text(t) + "-" + time_text(t, '-') + ".log";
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

LogWritten write_log_file(const LogPlace& place, LogKind kind, const LocalTime& t,
                          std::string_view box_text) {
    const std::string root = log_root(place.program_folder);
    const std::string folder = machine_folder(place);
    const std::string name = log_file_name(kind, t);

    // The root is made at start-up; make it here too if it went missing, so no log is lost.
    // Through the file module: synced, and a rewrite never leaves the file short or empty; the
    // reset log must be on disk before the byte that has the board reset this PC.
    Status file = make_folder(root);
    if (file && folder != root) file = make_folder(folder);
    const std::string bytes = to_ansi(log_file_content(kind, t, box_text));
    if (file) file = try_replace_file(join_path(folder, name), bytes);
    if (!file) return {file, done()};

    if (!place.sync) return {file, done()};
    // An empty folder would write into the current directory, which is not what was asked for.
    if (place.sync_dir.empty()) return {file, failed("sync folder is empty")};
    const Status copy = try_replace_file(join_path(place.sync_dir, name), bytes);
    if (!copy)
        return {file,
                failed("cannot copy log to sync folder " + place.sync_dir + ": " + copy.error())};
    return {file, done()};
}

}  // namespace vudizoda
