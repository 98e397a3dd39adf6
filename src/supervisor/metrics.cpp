/*
 * Renders a Metrics snapshot in the Prometheus text format: each metric gets a HELP and TYPE pair,
 * then its samples, and every sample carries the folder label plus any extra labels built by
 * label. A Sampler appends to the same string that family writes to, so each pair comes before its
 * samples. The file name is derived from the program folder. stopped_metrics_text changes only the
 * vudizoda_up value of a file that was already rendered.
 */
#include "supervisor/metrics.h"

#include <cctype>
#include <cstdio>

#include "base/clock.h"
#include "supervisor/check_table.h"

namespace vudizoda {
namespace {

// The pair is written even where the caller then writes no sample (an empty optional, no checks),
// so the families appear in the same order every time.
void family(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n";
    out += std::string("# TYPE ") + name + " " + type + "\n";
}

// "name{folder="...",extra} value"; extra is more labels, already formatted.
struct Sampler {
    std::string& out;
    std::string folder_label;

    // Whole numbers print with no fraction. Any extra labels follow the folder label after a
    // comma, e.g. sample("x", 3, label("check", "disk")) gives x{folder="...",check="disk"} 3.
    void operator()(const char* name, long long value, const std::string& extra = {}) const {
        line(name, std::to_string(value), extra);
    }
    // std::to_string prints six decimals, so 1500 ms becomes 1.500000.
    void decimal(const char* name, double value, const std::string& extra = {}) const {
        line(name, std::to_string(value), extra);
    }
    void line(const char* name, const std::string& value, const std::string& extra) const {
        out += std::string(name) + "{" + folder_label + (extra.empty() ? "" : "," + extra) + "} " +
               value + "\n";
    }
};

// Only the value is escaped; every name passed here is a fixed literal.
std::string label(const char* name, std::string_view value) {
    return std::string(name) + "=\"" + prometheus_label_value(value) + "\"";
}

}  // namespace

std::string prometheus_label_value(std::string_view value) {
    std::string out;
    for (const char c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '"')
            out += "\\\"";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out;
}

std::string metrics_file_name(std::string_view folder) {
    static const char* const kHex = "0123456789abcdef";
    std::string name = "vudizoda-";
    bool leading = true;  // the folder's first separators say nothing
    for (const char c : folder) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\') {
            // Each later separator gives one dash, so a doubled slash gives two and a trailing
            // slash ends the name in a dash.
            if (!leading) name += '-';
            continue;
        }
        leading = false;
        // The byte < 0x80 test keeps this to ASCII letters and digits, whatever the locale makes
        // of higher bytes. A dash or underscore in the folder is escaped too (_2d, _5f), so after
        // the prefix a dash only comes from a separator. Example: /opt/a b gives
        // vudizoda-opt-a_20b.prom.
        if (std::isalnum(byte) && byte < 0x80) {
            name += c;
        } else if (c == '.') {
            name += c;
        } else {
            name += '_';
            name += kHex[byte >> 4];
            name += kHex[byte & 15];
        }
    }
    return name + ".prom";
}

std::string stopped_metrics_text(std::string_view text) {
    std::string out(text);
    const std::string up = "\nvudizoda_up{";
    // The search needs the line feed before the name, which the TYPE line supplies; text without
    // such a line comes back unchanged.
    const auto at = out.find(up);
    if (at == std::string::npos) return out;
    const auto end = out.find('\n', at + 1);
    // The value is whatever follows the last space of that line, e.g. vudizoda_up{folder="/x"} 1
    // ends in 0. The value < at test refuses a space found on an earlier line.
    const auto value = out.rfind(' ', end);
    if (end == std::string::npos || value == std::string::npos || value < at) return out;
    out.replace(value + 1, end - value - 1, "0");
    return out;
}

std::string prometheus_text(const Metrics& m) {
    std::string out;
    const Sampler sample{out, label("folder", m.folder)};
    family(out, "vudizoda_up", "gauge",
           "1 while the supervisor runs, 0 after it was asked to stop; a crash leaves 1, so "
           "watch node_textfile_mtime_seconds too.");
    sample("vudizoda_up", m.up ? 1 : 0);
    family(out, "vudizoda_start_time_seconds", "gauge",
           "When the supervisor started, in seconds since 1970.");
    sample("vudizoda_start_time_seconds", m.start_time_seconds);
    family(out, "vudizoda_last_feed_time_seconds", "gauge",
           "When the board was last fed, in seconds since 1970.");
    // Left out before the first feed, so a scraper sees no sample rather than a 0.
    if (m.last_feed_time_seconds)
        sample("vudizoda_last_feed_time_seconds", *m.last_feed_time_seconds);
    family(out, "vudizoda_feeds_total", "counter", "Feed bytes sent to the board since start.");
    sample("vudizoda_feeds_total", m.feeds_total);
    family(out, "vudizoda_feed_interval_seconds", "gauge", "Seconds from one feed to the next.");
    sample("vudizoda_feed_interval_seconds", m.feed_interval_seconds);
    family(out, "vudizoda_serial_port", "gauge", "The board's port number (COMn); 0 for none.");
    sample("vudizoda_serial_port", m.serial_port);

    family(out, "vudizoda_check_enabled", "gauge",
           "1 when the check runs before each feed of this interval.");
    for (const auto& c : m.checks)
        sample("vudizoda_check_enabled", c.enabled ? 1 : 0, label("check", c.name));
    family(out, "vudizoda_check_failures_total", "counter", "Failed checks since start.");
    for (const auto& c : m.checks)
        sample("vudizoda_check_failures_total", c.failures, label("check", c.name));
    family(out, "vudizoda_server_echo_status", "gauge",
           "The last server ping's status code; 0 when the server answered.");
    if (m.server_echo_status) sample("vudizoda_server_echo_status", *m.server_echo_status);
    family(out, "vudizoda_server_status", "gauge",
           "Each server's last status, the server check's address and the further servers: 0 "
           "answered; else the code of its line in the message box (an echo's status, 10061 "
           "refused, 11010 no answer, 11001 name not found).");
    for (const ServerStatus& server : m.server_statuses)
        sample("vudizoda_server_status", server.status, label("server", server.server));
    family(out, "vudizoda_graphics_adapters", "gauge", "Graphics adapters counted last.");
    sample("vudizoda_graphics_adapters", m.graphics_adapters);
    family(out, "vudizoda_check_consecutive_failures", "gauge",
           "Failed cycles of the check in a row (towards failures_before_reset).");
    for (const auto& c : m.checks)
        sample("vudizoda_check_consecutive_failures", c.in_a_row, label("check", c.name));
    family(out, "vudizoda_custom_check_status", "gauge",
           "check_command's last exit status; 0 passed, 124 its limit ran out.");
    if (m.custom_status) sample("vudizoda_custom_check_status", *m.custom_status);
    family(out, "vudizoda_custom_check_duration_seconds", "gauge",
           "How long check_command last ran, in seconds.");
    // Written only alongside a status, so the two samples appear together.
    if (m.custom_status)
        sample.decimal("vudizoda_custom_check_duration_seconds",
                       static_cast<double>(m.custom_duration_ms) / 1000.0);
    family(out, "vudizoda_reset_budget_exhausted", "gauge",
           "1 while reset_budget_per_day is spent: a failed check is not reset.");
    sample("vudizoda_reset_budget_exhausted", m.reset_budget_exhausted ? 1 : 0);

    family(out, "vudizoda_reset_requested_total", "counter",
           "Resets the supervisor had the board do, by the check that failed, from the reset "
           "records of this computer.");
    // The loop walks the check table, not the map, so each check that can reset gets a sample,
    // with 0 when the map has no entry for it.
    for (const CheckRow& row : check_table()) {
        if (!row.failed_line) continue;  // never resets
        const char* cause = row.name;
        const auto it = m.reset_requests.find(cause);
        sample("vudizoda_reset_requested_total", it == m.reset_requests.end() ? 0 : it->second,
               label("cause", cause));
    }
    family(out, "vudizoda_last_reset_cause_info", "gauge",
           "The newest reset log's cause and local time.");
    if (m.last_reset)
        sample("vudizoda_last_reset_cause_info", 1,
               label("cause", m.last_reset->cause) + "," + label("time", m.last_reset->time));
    family(out, "vudizoda_last_reset_time_seconds", "gauge",
           "When the newest reset was asked for, in seconds since 1970.");
    // An epoch of 0 or less leaves out this sample, while the info sample above still appears.
    if (m.last_reset && m.last_reset->epoch > 0)
        sample("vudizoda_last_reset_time_seconds", m.last_reset->epoch);
    return out;
}

}  // namespace vudizoda
