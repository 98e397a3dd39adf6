#pragma once

// The supervisor's state for Prometheus, in its text format, for node_exporter's textfile
// collector to read from a folder.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "supervisor/reset_records.h"
#include "supervisor/server_check.h"

namespace vudizoda {

struct Metrics {
    std::string folder;  // the program folder: tells the supervisors of one machine apart
    bool up = true;      // false in the file a supervisor leaves when asked to stop
    long long start_time_seconds = 0;
    std::optional<long long> last_feed_time_seconds;  // none before the first feed
    long long feeds_total = 0;
    int feed_interval_seconds = 0;
    int serial_port = 0;
    struct Check {
        std::string name;  // memory, disk, server, graphics, process
        bool enabled = false;
        long long failures = 0;
        int in_a_row = 0;  // failed cycles in a row, towards failures_before_reset
    };
    std::vector<Check> checks;
    bool reset_budget_exhausted = false;  // reset_budget_per_day is spent
    std::optional<int> custom_status;     // check_command's last exit status; none before
    long long custom_duration_ms = 0;
    std::optional<int> server_echo_status;  // none before the first ping
    std::vector<ServerStatus> server_statuses;  // every server of the last check
    int graphics_adapters = 0;
    std::map<std::string, long long> reset_requests;  // by cause
    std::optional<ResetRecord> last_reset;
};

// A label value as the format wants it: backslash, double quote and line feed escaped.
std::string prometheus_label_value(std::string_view value);

// The whole file: HELP and TYPE for each metric, then its samples, each labelled with the
// folder.
std::string prometheus_text(const Metrics& metrics);

// The file's name for a program folder: one per folder, so supervisors of several boards can
// share node_exporter's folder. "vudizoda-" and the folder, its separators as "-" and every
// byte but a letter, digit or dot as "_" and two hex digits (so two folders never share a
// name), then ".prom": /var/lib/vudizoda is vudizoda-var-lib-vudizoda.prom.
std::string metrics_file_name(std::string_view program_folder);

// A metrics file as a supervisor that was asked to stop leaves it: vudizoda_up 0, the rest as
// it was.
std::string stopped_metrics_text(std::string_view text);

}  // namespace vudizoda
