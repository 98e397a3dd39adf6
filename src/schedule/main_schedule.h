#pragma once

// The schedule as the main window shows it: the main grid and the off-minutes box follow the
// runs of the supervisor's schedule, and the editor opens from here.

#include "schedule/schedule_grid.h"
#include "schedule_core/schedule_runner.h"

class QLineEdit;
class QTableWidget;
class QWidget;

namespace vudizoda {

class MainSchedule {
public:
    // text5: the main window's off-minutes box Text5; what is typed there is what a power-off
    // sends. The grid comes later, if ever (show_on).
    MainSchedule(QLineEdit* text5, ScheduleRunner& runner);

    // The main window's MSHFlexGrid1, made and formatted when first needed: it shows what
    // the last run left, and every run from now on.
    void show_on(QTableWidget* grid);

    // The editor, modal; then the schedule is reloaded and runs, saved or not.
    void edit(QWidget* parent);

private:
    QTableWidget* m_grid = nullptr;
    QLineEdit* m_text5;
    ScheduleRunner& m_runner;
};

}  // namespace vudizoda
