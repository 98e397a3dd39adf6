/*
 * Gathers the feed and failure counters into a Metrics that the caller completes. When a folder is
 * set, writes that Metrics as the file; a failed write is said once, until a write succeeds.
 */
#include "supervisor/metrics_recorder.h"

#include "base/files.h"
#include "supervisor/message_log.h"

namespace vudizoda {

Metrics MetricsRecorder::counters() const {
    Metrics m;
    m.start_time_seconds = m_start_time;
    m.last_feed_time_seconds = m_last_feed_time;
    m.feeds_total = m_feeds;
    for (const CheckRow& row : check_table()) {
        const auto it = m_failures.find(row.id);
        // Every table row appears, with 0 failures when none were counted. enabled and in_a_row
        // are left for the caller.
        m.checks.push_back({row.name, false, it == m_failures.end() ? 0 : it->second});
    }
    return m;
}

void MetricsRecorder::write(const Metrics& metrics) {
    if (!on()) return;
    m_log.report("指标保存失败/metrics save failed",
                 try_replace_file(join_path(m_folder, metrics_file_name(metrics.folder)),
                                  prometheus_text(metrics)));
}

}  // namespace vudizoda
