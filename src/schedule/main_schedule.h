#pragma once

// The schedule as the main window has it: task.txt read into a table, the main grid and the
// off-minutes box showing it, runs on the tick's cadence and after the editor closes.

#include <cstdint>
#include <optional>
#include <string>

#include "schedule/schedule_grid.h"
#include "schedule_core/schedule_cadence.h"
#include "schedule_core/schedule_run.h"
#include "schedule_core/schedule_table.h"

class QLineEdit;
class QTableWidget;
class QWidget;

namespace vudizoda {

class MainSchedule {
public:
    // text5: the main window's off-minutes box Text5. The grid comes later, if ever (show_on).
    MainSchedule(QLineEdit* text5, ScheduleHost& host, const ScheduleLink& link,
                 std::string task_path = "task.txt");

    // The main window's MSHFlexGrid1, made and formatted when first needed: it shows what
    // the last run left, and every run from now on.
    void show_on(QTableWidget* grid);

    // Called by every tick while the schedule is switched on.
    void tick(std::int32_t uptime_seconds);

    // Ticks from now until tick() would run it (1 = the next), for a tick that sleeps through
    // the quiet ones.
    int ticks_until_due(std::int32_t uptime_seconds) const;

    // The editor, modal; then the grid is reloaded and the schedule runs, saved or not.
    void edit(QWidget* parent);

    // The grid reset and task.txt read into it, then one run on it.
    void reload_and_run();

private:
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_text5;
    ScheduleHost& m_host;
    ScheduleLink m_link;
    std::string m_task_path;
    std::optional<GridRun> m_last_run;  // what the grid shows; nothing before the first run
    ScheduleCadence m_cadence;
};

}  // namespace vudizoda
