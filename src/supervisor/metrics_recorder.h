#pragma once

// The counters the metrics file shows, and the file itself: replaced whole after every feed
// and check, and a folder that takes no file said once while feeding goes on.

#include <map>
#include <optional>
#include <string>

#include "supervisor/check_table.h"
#include "supervisor/metrics.h"

namespace vudizoda {

class MessageLog;

class MetricsRecorder {
public:
    explicit MetricsRecorder(MessageLog& log) : m_log(log) {}

    // Where the metrics file goes (named by metrics_file_name); empty (the default): nowhere.
    void set_folder(std::string folder) { m_folder = std::move(folder); }
    // Whether a file is written at all: without one nothing is gathered for it.
    bool on() const { return !m_folder.empty(); }

    void started(long long epoch) { m_start_time = epoch; }
    void fed(long long epoch) {
        ++m_feeds;
        m_last_feed_time = epoch;
    }
    void check_failed(CheckId id) { ++m_failures[id]; }

    // The counters into a Metrics the caller completes with what the other parts know.
    Metrics counters() const;
    void write(const Metrics& metrics);

private:
    MessageLog& m_log;
    std::string m_folder;
    long long m_start_time = 0;
    std::optional<long long> m_last_feed_time;
    long long m_feeds = 0;
    std::map<CheckId, long long> m_failures;
};

}  // namespace vudizoda
