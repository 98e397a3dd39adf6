#pragma once

// What the daemon tells the journal about itself, and what it leaves behind when stopped.

#include <exception>
#include <set>
#include <string>

#include "supervisor/settings_file.h"

namespace vudizoda {

// What --help adds for the daemon: its settings commands and signals.
std::string daemon_help();

// Once at start: the folder, the board's port, the interval and the checks that run.
std::string start_line(const std::string& folder, int port, const Settings& s,
                       const std::string& metrics_dir);
// After SIGHUP: the settings now in force.
std::string reload_line(const Settings& s);
// After SIGHUP, when dog.ini could not be read or written.
std::string reload_failed_line(const std::exception& e);
// Asked to stop by the named signal.
std::string stop_line(const std::string& signal_name);

// The metrics file says vudizoda_up 0 once the supervisor is stopped on purpose; a failure is
// said on stderr.
void leave_metrics_stopped(const std::string& metrics_dir, const std::string& folder);

// The log folder's old hourly and reset logs, by vudizoda.conf's log_keep_days.
class OldLogs {
public:
    OldLogs(std::string log_folder, std::string settings_folder);
    // vudizoda.conf read again (its problems said once each), then prune.
    void reread_and_prune();
    void prune();

private:
    std::string m_log_folder;
    std::string m_settings_folder;
    int m_keep_days = 0;
    std::set<std::string> m_said;  // problems already on stderr
    void say_once(const std::string& problem);
};

}  // namespace vudizoda
