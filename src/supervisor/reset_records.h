#pragma once

// The record of the resets this program asked for, written by the one reset path before the
// byte goes out: the next start says why the PC restarted (once), the metrics count by cause,
// and a planned restart of the schedule is told apart from a failure. It lives beside the
// reset logs as resets.txt, one record per line.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "base/result.h"

namespace vudizoda {

struct ResetRecord {
    enum class State {
        unseen,    // the run ended in it, and no start has said so yet
        shown,     // a start said so
        outlived,  // the run went on feeding: the board did not reset the PC
        planned,   // the schedule's restart or power-off, not a failure
    };
    long long epoch = 0;    // when it was asked for, seconds since 1970
    std::string time;       // the same, local, as iso_date_time_text writes it
    std::string cause;      // a check's name, or "schedule"
    std::string file_name;  // its reset log, rstMM-DD-YYYY-hh-mm-ss.log; empty when planned
    State state = State::unseen;
    bool operator==(const ResetRecord&) const = default;
};

// The lines: epoch, time, cause, file and state, tab-separated. A damaged line is skipped.
std::string encode_reset_records(const std::vector<ResetRecord>& records);
std::vector<ResetRecord> decode_reset_records(std::string_view text);

class ResetRecords {
public:
    // The newest records kept; older ones are dropped when a new one is added.
    static constexpr std::size_t kKept = 1000;

    // machine_folder: this computer's log folder.
    explicit ResetRecords(std::string machine_folder);

    // Reads the file; a missing one is no record, one that cannot be read a failure (and no
    // record).
    Status load();
    // A new record, on the disk (synced) when this returns.
    Status add(ResetRecord record);
    // The newest record's state changed (shown, outlived).
    Status mark_newest(ResetRecord::State state);

    const std::vector<ResetRecord>& all() const { return m_records; }
    const ResetRecord* newest() const { return m_records.empty() ? nullptr : &m_records.back(); }
    // Failures asked for by cause (planned ones not counted), and the newest of them.
    std::map<std::string, long long> failures_by_cause() const;
    std::optional<ResetRecord> newest_failure() const;

private:
    Status save();

    std::string m_path;
    std::vector<ResetRecord> m_records;
};

// The message box's line for a reset the run before this one ended in, bilingual, with the
// Chinese in the language's script (3: traditional, else simplified). Empty for a cause that
// is no check.
std::string last_reset_line(const ResetRecord& record, int language_code);

}  // namespace vudizoda
