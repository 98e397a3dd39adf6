/*
 * Checks that pruning deletes only dated hourly and reset logs older than the keep period and
 * reports no problems. A keep period of 0, or a missing folder, means nothing is deleted.
 */
#include "host/log_pruning.h"

#include <gtest/gtest.h>

#include <fstream>

#include "read_file.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

namespace fs = std::filesystem;

TEST(LogPruning, OnlyThisProgramsOldHourlyAndResetLogsGo) {
    TempFolder folder;
    const auto now = fs::file_time_type::clock::now();
    // Ages are whole days before one captured now, so the 7-day cutoff falls well between the
    // 2-day and 10-day files.
    const auto days_ago = [&](int days) { return now - std::chrono::hours(24) * days; };
    const struct {
        const char* name;
        int age_days;
        bool kept;
    } files[] = {
        {"log01-02-2026-08-00-00.log", 10, false},
        {"rst01-02-2026-08-00-00.log", 10, false},
        {"log01-12-2026-08-00-00.log", 2, true},   // young enough
        {"last3min.log", 10, true},                // rewritten, never dated
        {"log01-02-2026-08-00-00.log.bak", 10, true},  // not ours
        {"notes.txt", 10, true},
        {"logXX-02-2026-08-00-00.log", 10, true},
    };
    for (const auto& f : files) {
        const fs::path p = folder.path() / f.name;
        std::ofstream(p) << "x";
        fs::last_write_time(p, days_ago(f.age_days));
    }
    // Only the first two names match the dated pattern and are older than 7 days, so exactly 2
    // deletions are expected.
    const PruneResult result = prune_logs(folder.path().string(), 7, now);
    EXPECT_EQ(result.deleted, 2);
    EXPECT_TRUE(result.problems.empty());
    for (const auto& f : files) EXPECT_EQ(fs::exists(folder.path() / f.name), f.kept) << f.name;

    // 0 keeps everything; a missing folder is nothing to do.
    EXPECT_EQ(prune_logs(folder.path().string(), 0, now + std::chrono::hours(24 * 400)).deleted,
              0);
    EXPECT_EQ(prune_logs((folder.path() / "none").string(), 1, now).deleted, 0);
}

}  // namespace
}  // namespace vudizoda::testing
