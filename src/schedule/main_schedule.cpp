/*
 * Ties the main window's grid and off-minutes box to a ScheduleRunner. Runs repaint the grid once
 * show_on has given one. The runner's minutes fill the box, and whatever is typed there goes back
 * to the runner.
 */
#include "schedule/main_schedule.h"

#include <QLineEdit>
#include <QTableWidget>

#include "schedule/settime.h"

namespace vudizoda {

MainSchedule::MainSchedule(QLineEdit* text5, ScheduleRunner& runner)
    : m_text5(text5), m_runner(runner) {
    m_runner.on_run(
        [this](const GridRun& run) {
            if (m_grid) show_run(m_grid, run);
        },
        [this](const std::string& minutes) { m_text5->setText(QString::fromStdString(minutes)); });
    QObject::connect(m_text5, &QLineEdit::textChanged, m_text5,
                     [this](const QString& text) { m_runner.set_off_minutes(text.toStdString()); });
}

void MainSchedule::show_on(QTableWidget* grid) {
    m_grid = grid;
    if (m_runner.last_run()) show_run(m_grid, *m_runner.last_run());
}

// The inner block ends the dialog's life before the schedule is reloaded and run.
void MainSchedule::edit(QWidget* parent) {
    {
        settime dialog(m_runner.clock(), m_runner.task_path(), parent);
        dialog.on_problem([this](const std::string& text) { m_runner.show_box(text); });
        dialog.exec();
    }
    m_runner.reload_and_run();
}

}  // namespace vudizoda
