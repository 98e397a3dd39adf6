#include "schedule/main_schedule.h"

#include <QLineEdit>
#include <QTableWidget>

#include "schedule/schedule_grid.h"
#include "schedule/settime.h"
#include "schedule/task_file.h"

namespace vudizoda {

MainSchedule::MainSchedule(QTableWidget* grid, QLineEdit* text5, ScheduleHost& host,
                           const ScheduleLink& link, std::string task_path)
    : m_grid(grid),
      m_text5(text5),
      m_host(host),
      m_link(link),
      m_task_path(std::move(task_path)) {}

void MainSchedule::tick(std::int32_t uptime_seconds) {
    if (m_cadence.due(uptime_seconds, m_link.clock.now())) reload_and_run();
}

int MainSchedule::ticks_until_due(std::int32_t uptime_seconds) const {
    return m_cadence.ticks_until_due(uptime_seconds, m_link.clock.now());
}

void MainSchedule::edit(QWidget* parent) {
    {
        settime dialog(m_link.clock, m_task_path, parent);
        dialog.exec();
    }
    reload_and_run();
}

void MainSchedule::reload_and_run() {
    init_schedule_grid();
    load_task_file();
    run_schedule();
}

void MainSchedule::init_schedule_grid() {
    m_table.clear();
    vudizoda::init_schedule_grid(m_grid);
}

void MainSchedule::load_task_file() {
    const TaskFile file = vudizoda::load_task_file(m_task_path);
    m_table = file.table;
    show_table(m_grid, m_table);
    m_grid->setCurrentCell(file.current_slot, file.current_day);
}

void MainSchedule::run_schedule() {
    const SchedulePlan plan =
        plan_schedule_run(m_table, m_link.clock.now(), m_text5->text().toStdString());
    for (const CellMark& mark : plan.marks) paint_cell(m_grid, mark);
    carry_out(plan.actions, m_host, m_link);
    if (plan.text5) m_text5->setText(QString::fromStdString(*plan.text5));
}

}  // namespace vudizoda
