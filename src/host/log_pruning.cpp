/*
 * Recognises this program's own dated log names by a fixed 26-character shape and deletes the ones
 * older than a cut-off. It returns a count of deletions and one message for each file that could
 * not be removed; a listing error ends the walk with whatever was done so far.
 */
#include "host/log_pruning.h"

#include <cctype>

#include "base/files.h"

namespace vudizoda {

bool is_own_dated_log(std::string_view name) {
    // Each N must be a digit and every later character must match exactly; the first three are
    // checked separately, so the xxx part never compares.
    constexpr std::string_view shape = "xxxNN-NN-NNNN-NN-NN-NN.log";
    if (name.size() != shape.size()) return false;
    if (name.substr(0, 3) != "log" && name.substr(0, 3) != "rst") return false;
    for (std::size_t i = 3; i < shape.size(); ++i) {
        const bool digit = std::isdigit(static_cast<unsigned char>(name[i])) != 0;
        if (shape[i] == 'N' ? !digit : name[i] != shape[i]) return false;
    }
    return true;
}

PruneResult prune_logs(const std::string& folder, int keep_days,
                       std::filesystem::file_time_type now) {
    PruneResult result;
    if (keep_days <= 0) return result;
    // keep_days 7 puts the cut-off at now minus 168 hours; a file written at or after it stays.
    const auto oldest = now - std::chrono::hours(24) * keep_days;
    std::error_code error;
    std::filesystem::directory_iterator it(fs_path(folder), error);
    if (error) return result;
    for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
        const auto& entry = *it;
        if (!is_own_dated_log(path_text(entry.path().filename()))) continue;
        std::error_code e;
        // When the status or time query fails, e is set and the file is skipped, not deleted.
        if (!entry.is_regular_file(e) || entry.last_write_time(e) >= oldest || e) continue;
        if (std::filesystem::remove(entry.path(), e)) {
            ++result.deleted;
        } else if (e) {
            result.problems.push_back("cannot delete " + path_text(entry.path()) + ": " +
                                      e.message());
        }
    }
    return result;
}

}  // namespace vudizoda
