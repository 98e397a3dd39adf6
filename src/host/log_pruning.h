#pragma once

// Old logs deleted, so a supervisor that runs for years does not fill its disk (an hourly log
// a hour, a reset log a reset; at the 5 s interval about 1.8 MB a day).

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vudizoda {

// An hourly or reset log this program wrote: log or rst, MM-DD-YYYY-hh-mm-ss, .log.
bool is_own_dated_log(std::string_view file_name);

struct PruneResult {
    int deleted = 0;
    std::vector<std::string> problems;  // each file that could not be deleted, once
};

// Deletes the folder's own dated logs last written more than keep_days days before now;
// keep_days 0 keeps them all. last3min.log and every other file stay. A missing folder is
// nothing to do.
PruneResult prune_logs(const std::string& folder, int keep_days,
                       std::filesystem::file_time_type now);

}  // namespace vudizoda
