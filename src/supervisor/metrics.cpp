#include "supervisor/metrics.h"

#include "supervisor/check_table.h"

namespace vudizoda {
namespace {

void family(std::string& out, const char* name, const char* type, const char* help) {
    out += std::string("# HELP ") + name + " " + help + "\n";
    out += std::string("# TYPE ") + name + " " + type + "\n";
}

void sample(std::string& out, const std::string& name, long long value) {
    out += name + " " + std::to_string(value) + "\n";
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

std::string prometheus_text(const Metrics& m) {
    std::string out;
    family(out, "vudizoda_up", "gauge", "1 while the supervisor runs.");
    sample(out, "vudizoda_up", 1);
    family(out, "vudizoda_start_time_seconds", "gauge",
           "When the supervisor started, in seconds since 1970.");
    sample(out, "vudizoda_start_time_seconds", m.start_time_seconds);
    family(out, "vudizoda_last_feed_time_seconds", "gauge",
           "When the board was last fed, in seconds since 1970.");
    if (m.last_feed_time_seconds)
        sample(out, "vudizoda_last_feed_time_seconds", *m.last_feed_time_seconds);
    family(out, "vudizoda_feeds_total", "counter", "Feed bytes sent to the board since start.");
    sample(out, "vudizoda_feeds_total", m.feeds_total);
    family(out, "vudizoda_feed_interval_seconds", "gauge", "Seconds from one feed to the next.");
    sample(out, "vudizoda_feed_interval_seconds", m.feed_interval_seconds);
    family(out, "vudizoda_serial_port", "gauge", "The board's port number (COMn); 0 for none.");
    sample(out, "vudizoda_serial_port", m.serial_port);

    const auto labelled = [](const char* metric, const char* label, const std::string& value) {
        return std::string(metric) + "{" + label + "=\"" + prometheus_label_value(value) + "\"}";
    };
    family(out, "vudizoda_check_enabled", "gauge",
           "1 when the check runs before each feed of this interval.");
    for (const auto& c : m.checks)
        sample(out, labelled("vudizoda_check_enabled", "check", c.name), c.enabled ? 1 : 0);
    family(out, "vudizoda_check_failures_total", "counter", "Failed checks since start.");
    for (const auto& c : m.checks)
        sample(out, labelled("vudizoda_check_failures_total", "check", c.name), c.failures);
    family(out, "vudizoda_server_echo_status", "gauge",
           "The last server ping's status code; 0 when the server answered.");
    if (m.server_echo_status) sample(out, "vudizoda_server_echo_status", *m.server_echo_status);
    family(out, "vudizoda_graphics_adapters", "gauge", "Graphics adapters counted last.");
    sample(out, "vudizoda_graphics_adapters", m.graphics_adapters);

    family(out, "vudizoda_reset_requested_total", "counter",
           "Resets the supervisor had the board do, by the check that failed, from the reset "
           "logs of this computer.");
    for (const CheckRow& row : check_table()) {
        if (!row.failed_line) continue;  // never resets
        const char* cause = row.name;
        const auto it = m.reset_requests.find(cause);
        sample(out, labelled("vudizoda_reset_requested_total", "cause", cause),
               it == m.reset_requests.end() ? 0 : it->second);
    }
    family(out, "vudizoda_last_reset_cause_info", "gauge",
           "The newest reset log's cause and local time.");
    if (m.last_reset)
        out += "vudizoda_last_reset_cause_info{cause=\"" +
               prometheus_label_value(m.last_reset->cause) + "\",time=\"" +
               prometheus_label_value(m.last_reset->time) + "\"} 1\n";
    return out;
}

}  // namespace vudizoda
