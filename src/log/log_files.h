#pragma once

#include <string>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"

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

// How a log save went: the file in the machine folder, and its copy (done when sync is off).
struct LogWritten {
    Status file;
    Status copy;
};

// Writes the file into the machine folder (created when missing) and, when sync is on,
// copies it to sync_dir. Nothing throws: a log is reported and survived, feeding goes on.
// Without a local file nothing is copied.
LogWritten write_log_file(const LogPlace& place, LogKind kind, const LocalTime& t,
                          std::string_view box_text);

}  // namespace vudizoda
