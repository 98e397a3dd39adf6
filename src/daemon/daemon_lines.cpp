/*
 * Builds the one-line texts the daemon writes to the journal at start, on SIGHUP and on stop,
 * marks the metrics file as stopped, and prunes old logs. settings_text joins the interval, the
 * checks and the schedule, and both start_line and reload_line use it. OldLogs keeps the keep-days
 * from its last read of the settings file, so the hourly prune can run without reading the file
 * again. Until reread_and_prune has run once, prune passes zero days.
 */
#include "daemon/daemon_lines.h"

#include <fstream>
#include <sstream>

#include "base/files.h"
#include "base/stderr_line.h"
#include "host/log_pruning.h"
#include "supervisor/metrics.h"
#include "supervisor/settings_conf.h"

namespace vudizoda {
namespace {

std::string checks_text(const Settings& s) {
    // At a feed interval of 5 s or less no checks run, so the check list is replaced by this fixed
    // text.
    if (s.feed_interval <= 5) return "none at the 5 s interval";
    std::string text = "memory, disk";
    // Each enabled check adds its name, so server_check 1 with address "h" gives "memory, disk,
    // server h".
    if (s.server_check == 1) text += ", server " + s.server_address;
    if (s.graphics_check == 1) text += ", graphics";
    if (s.process_check == 1) text += ", process " + s.process_name;
    return text;
}

std::string settings_text(const Settings& s) {
    std::string text = "interval " + std::to_string(s.feed_interval) + " s, checks " +
                       checks_text(s) + ", schedule " + (s.schedule_check == 1 ? "on" : "off");
    if (s.sync_check == 1) text += ", log copies to " + s.sync_folder;
    return text;
}

}  // namespace

std::string daemon_help() {
    return "vudizodad:\n"
           "--show 显示全部设置 print every setting with its meaning and exit\n"
           "--set key=value ... 检查并保存设置 check and save settings, then exit (a running "
           "vudizodad rereads them on SIGHUP: systemctl reload vudizoda)\n"
           "SIGTERM, SIGINT 停止 stop; SIGHUP 重读设置 reread the settings\n";
}

std::string start_line(const std::string& folder, int port, const Settings& s,
                       const std::string& metrics_dir) {
    // A port above zero is named as COM plus its number, so 3 gives "COM3"; zero or a negative
    // port gives "none".
    std::string line = "vudizoda: 已启动/started in " + folder + ", port " +
                       (port > 0 ? "COM" + std::to_string(port) : std::string("none")) + ", " +
                       settings_text(s);
    // An empty metrics_dir means metrics are off, and the clause is left out.
    if (!metrics_dir.empty()) line += ", metrics in " + metrics_dir;
    return line;
}

std::string reload_line(const Settings& s) {
    return "vudizoda: 设置已重读/settings reread: " + settings_text(s);
}

std::string reload_failed_line(const std::exception& e) {
    return std::string("vudizoda: 设置未重读/settings not reread: ") + e.what();
}

std::string stop_line(const std::string& signal_name) {
    return "vudizoda: 已停止/stopped by " + signal_name;
}

void leave_metrics_stopped(const std::string& metrics_dir, const std::string& folder) {
    if (metrics_dir.empty()) return;
    const std::string path = join_path(metrics_dir, metrics_file_name(folder));
    // The whole current file is read so stopped_metrics_text can rewrite it from its own contents.
    std::ifstream in(fs_path(path), std::ios::binary);
    if (!in) return;  // never written: nothing says it runs
    std::ostringstream text;
    text << in.rdbuf();
    try {
        replace_file(path, stopped_metrics_text(text.str()));
    } catch (const FileError& e) {
        stderr_line(Priority::warning, std::string("vudizoda: ") + e.what());
    }
}

OldLogs::OldLogs(std::string log_folder, std::string settings_folder)
    : m_log_folder(std::move(log_folder)), m_settings_folder(std::move(settings_folder)) {}

void OldLogs::say_once(const std::string& problem) {
    // The insert succeeds only for a text not seen before, so a problem repeated by later rereads
    // is printed once for the life of the object.
    if (m_said.insert(problem).second) stderr_line(Priority::warning, "vudizoda: " + problem);
}

void OldLogs::reread_and_prune() {
    const ConfFile conf = read_conf_file(join_path(m_settings_folder, kConfFileName));
    for (const std::string& p : conf.problems) say_once(p);
    // The stored value is what later hourly prune calls use.
    m_keep_days = log_keep_days(conf);
    prune();
}

void OldLogs::prune() {
    const auto result =
        prune_logs(m_log_folder, m_keep_days, std::filesystem::file_time_type::clock::now());
    for (const std::string& p : result.problems) say_once(p);
}

}  // namespace vudizoda
