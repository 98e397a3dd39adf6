#pragma once

// The schedule as the supervisor runs it: task.txt read into a table and run on the tick's
// cadence, or at once after the editor closes. Whoever shows it (the window's grid and
// off-minutes box) is told after each run.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "schedule_core/schedule_cadence.h"
#include "schedule_core/schedule_run.h"
#include "schedule_core/schedule_table.h"

namespace vudizoda {

// What one run read and decided: the cells, the cell task.txt names current, and the marks.
struct GridRun {
    ScheduleTable table;
    int current_slot = 1;
    int current_day = 1;
    std::vector<CellMark> marks;
    bool operator==(const GridRun&) const = default;
};

class ScheduleRunner {
public:
    // Told of each run before its commands go out, and of new off minutes after them.
    using RunShown = std::function<void(const GridRun&)>;
    using MinutesShown = std::function<void(const std::string& off_minutes)>;

    ScheduleRunner(ScheduleHost& host, const ScheduleLink& link,
                   std::string task_path = "task.txt");

    void on_run(RunShown run, MinutesShown minutes) {
        m_run_shown = std::move(run);
        m_minutes_shown = std::move(minutes);
    }

    // Called by every tick while the schedule is switched on.
    void tick(std::int32_t uptime_seconds);

    // Ticks from now until tick() would run it (1 = the next), for a tick that sleeps through
    // the quiet ones.
    int ticks_until_due(std::int32_t uptime_seconds) const;

    // task.txt read afresh, then one run on it. A file that cannot be read is said once and
    // the run acts on nothing: a reset would not mend it.
    void reload_and_run();

    // The editor's save failed: the user is told, and the editor stays open.
    void show_box(const std::string& text) { m_host.show_box(text); }

    // The off-minutes text (Text5): what a power-off sends, set by a run or by the user.
    const std::string& off_minutes() const { return m_off_minutes; }
    void set_off_minutes(std::string text) { m_off_minutes = std::move(text); }

    // The last run; nothing before the first.
    const std::optional<GridRun>& last_run() const { return m_last_run; }
    const std::string& task_path() const { return m_task_path; }
    const Clock& clock() const { return m_link.clock; }

private:
    ScheduleHost& m_host;
    ScheduleLink m_link;
    std::string m_task_path;
    std::string m_off_minutes;
    std::optional<GridRun> m_last_run;
    ScheduleCadence m_cadence;
    RunShown m_run_shown;
    MinutesShown m_minutes_shown;
};

}  // namespace vudizoda
