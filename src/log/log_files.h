#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"

namespace vudizoda {

enum class LogKind { hourly, reset, last3min };

// log01-01-2018-08-30-45.log, rst01-01-2018-08-30-45.log, last3min.log
std::string log_file_name(LogKind kind, const LocalTime& t);

// Header ("save log time:" + date + [" " for hourly] + time + CR LF), an empty line, the
// box text unchanged, CR LF. UTF-8; converted to the 8-bit code page when written.
std::string log_file_content(LogKind kind, const LocalTime& t, std::string_view box_text);

struct LogPlace {
    std::string program_folder;  // the executable's folder
    std::string computer;        // per-computer folder name (may be empty)
    bool sync = false;           // Check4
    std::string sync_dir;        // Text4
};

// program folder/log, and the per-computer folder below it (the log folder itself when the
// computer name is empty).
std::string log_root(const std::string& program_folder);
std::string machine_folder(const LogPlace& place);

// Writes the file into the machine folder (created when missing) and, when sync is on,
// copies it to sync_dir. Failures do not throw: each is returned as one problem text so the
// supervisor can report it and keep feeding.
// written (optional) tells whether the file in the machine folder was written; a failed sync
// copy leaves it true.
std::vector<std::string> write_log_file(const LogPlace& place, LogKind kind, const LocalTime& t,
                                        std::string_view box_text, bool* written = nullptr);

}  // namespace vudizoda
