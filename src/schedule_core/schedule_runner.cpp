/*
 * Runs the schedule from task.txt whenever the cadence says a tick is due. Each run reads the file
 * afresh, reports its state, plans, shows the run, sends the commands, and then keeps the new off
 * minutes for the next run's power-off.
 */
#include "schedule_core/schedule_runner.h"

#include "schedule_core/task_file.h"

namespace vudizoda {

ScheduleRunner::ScheduleRunner(ScheduleHost& host, const ScheduleLink& link, std::string task_path)
    : m_host(host), m_link(link), m_task_path(std::move(task_path)) {}

void ScheduleRunner::tick(std::int32_t uptime_seconds) {
    if (m_cadence.due(uptime_seconds, m_link.clock.now())) reload_and_run();
}

int ScheduleRunner::ticks_until_due(std::int32_t uptime_seconds) const {
    return m_cadence.ticks_until_due(uptime_seconds, m_link.clock.now());
}

void ScheduleRunner::reload_and_run() {
    // A fresh GridRun each time: when the file cannot be read, the table stays empty and the plan
    // has no actions or marks.
    GridRun& run = m_last_run.emplace();
    const Result<TaskFile> file = load_task_file(m_task_path);
    m_host.report("task.txt", file ? done() : failed(file.error()));
    if (file) {
        run.table = file->table;
        run.current_slot = file->current_slot;
        run.current_day = file->current_day;
        m_host.report("task.txt lines",
                      file->skipped_lines == 0
                          ? done()
                          : failed(m_task_path + ": " + std::to_string(file->skipped_lines) +
                                   " lines skipped (not day,slot,\"entry\")"));
    }
    SchedulePlan plan = plan_schedule_run(run.table, m_link.clock.now(), m_off_minutes);
    run.marks = std::move(plan.marks);
    // The run is shown before carry_out, which can throw on a serial failure; in that case the off
    // minutes are left as they were.
    if (m_run_shown) m_run_shown(run);
    carry_out(plan.actions, m_host, m_link);
    if (plan.text5) {
        m_off_minutes = std::move(*plan.text5);
        if (m_minutes_shown) m_minutes_shown(m_off_minutes);
    }
}

}  // namespace vudizoda
