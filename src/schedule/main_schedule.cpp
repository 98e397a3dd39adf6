#include "schedule/main_schedule.h"

#include <QLineEdit>
#include <QTableWidget>

#include "schedule/settime.h"
#include "schedule_core/task_file.h"

namespace vudizoda {

MainSchedule::MainSchedule(QLineEdit* text5, ScheduleHost& host, const ScheduleLink& link,
                           std::string task_path)
    : m_text5(text5), m_host(host), m_link(link), m_task_path(std::move(task_path)) {}

void MainSchedule::show_on(QTableWidget* grid) {
    m_grid = grid;
    if (m_last_run) show_run(m_grid, *m_last_run);
}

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
    GridRun& run = m_last_run.emplace();
    const TaskFile file = load_task_file(m_task_path);
    run.table = file.table;
    run.current_slot = file.current_slot;
    run.current_day = file.current_day;
    SchedulePlan plan =
        plan_schedule_run(run.table, m_link.clock.now(), m_text5->text().toStdString());
    run.marks = std::move(plan.marks);
    if (m_grid) show_run(m_grid, run);
    carry_out(plan.actions, m_host, m_link);
    if (plan.text5) m_text5->setText(QString::fromStdString(*plan.text5));
}

}  // namespace vudizoda
