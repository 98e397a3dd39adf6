#pragma once

// What the reset logs of this computer's log folder say: which check had the PC reset, and
// when. A run that ended in a reset leaves its reset log newer than anything else it wrote.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "base/clock.h"

namespace vudizoda {

// The check whose failure a reset log records: server, graphics, process, or disk (the disk
// self-test stopped the feeding).
struct ResetRecord {
    std::string cause;
    std::string time;       // "YYYY-MM-DD hh:mm:ss", local, from the file's name
    std::string file_name;  // rstMM-DD-YYYY-hh-mm-ss.log
};

struct ResetHistory {
    std::map<std::string, long long> requests;  // reset logs by cause
    std::optional<ResetRecord> newest;          // the newest reset log that names a cause
    // The newest reset log is newer than every hourly and last3min log: the run before this
    // one ended in that reset.
    bool newest_ended_last_run = false;
};

// "YYYY-MM-DD hh:mm:ss", as ResetRecord::time.
std::string reset_time_text(const LocalTime& t);

// The cause a reset log's text (8-bit code page, as written) records; empty when none: the
// second log a lost process writes holds only the countdown.
std::string reset_cause_of(std::string_view log_bytes);

// Reads the folder; a missing or unreadable folder is an empty history.
ResetHistory read_reset_history(const std::string& machine_folder);

// The message box's line for a reset the run before this one ended in, bilingual, with the
// Chinese in the language's script (3: traditional, else simplified).
std::string last_reset_line(const ResetRecord& record, int language_code);

}  // namespace vudizoda
