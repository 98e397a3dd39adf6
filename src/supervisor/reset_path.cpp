/*
 * Each reset this program asks for goes through here, in this order: the day's budget is checked,
 * the failed line and reset log are written, an unseen record is saved, and then either the
 * program ends with status 2 (a cause with no countdown) or a countdown is painted before the
 * reset byte goes out. m_requested links a request to feeding_went_on: a later feed cycle marks
 * that record outlived. A planned restart only adds a planned record, which the budget does not
 * count.
 */
#include "supervisor/reset_path.h"

#include "link/command_bytes.h"
#include "log/log_text.h"
#include "supervisor/board_link.h"
#include "supervisor/message_log.h"
#include "supervisor/supervisor.h"

namespace vudizoda {

void ResetPath::record(ResetRecord r) {
    // The save's status goes to the message log, and the callback runs after it whether or not the
    // save succeeded.
    m_log.report("复位记录保存失败/reset record save failed", m_records.add(std::move(r)));
    if (m_recorded) m_recorded();
}

bool ResetPath::budget_spent() const {
    // A budget of zero or less means no limit.
    if (m_guard.reset_budget_per_day <= 0) return false;
    const long long since = epoch_seconds(m_seams.clock->now()) - 24 * 60 * 60;
    long long spent = 0;
    for (const ResetRecord& r : m_records.all())
        if (r.state != ResetRecord::State::planned && r.epoch > since) ++spent;
    return spent >= m_guard.reset_budget_per_day;
}

void ResetPath::request_reset(const CheckRow& cause, const LogPlace& place) {
    // A fault a reset does not mend would otherwise reset the PC every few minutes for ever.
    const bool spent = budget_spent();
    m_log.report("复位次数已用完/reset budget spent",
                 spent ? failed(std::to_string(m_guard.reset_budget_per_day) +
                                " resets in 24 hours; checks go on, no reset until there is room")
                       : done());
    if (spent) return;
    const LocalTime t = m_seams.clock->now();
    // Only a cause with a countdown appends its failed line here.
    if (cause.countdown) m_log.append(cause.failed_line);
    // Lines no reset log could take come back after the countdown, for the next save.
    const bool written = m_log.write_log(place, LogKind::reset, t);
    // When the reset log could not be written, the log's text is kept and put back on the final
    // countdown line, so a second save can still take it.
    const std::string unsaved = written ? std::string() : m_log.text();
    const std::string file = log_file_name(LogKind::reset, t);
    // The record uses the same time as the reset log, so its file name matches the log just
    // written.
    record({epoch_seconds(t), iso_date_time_text(t), cause.name, file, ResetRecord::State::unseen});
    m_requested = true;
    to_stderr(std::string("reset requested: ") + cause.english + ", " + file, Priority::err);

    // A cause without a countdown ends the program here with status 2.
    if (!cause.countdown) m_seams.ender->end_program(2);

    Sleeper& sleeper = *m_seams.sleeper;
    sleeper.sleep_ms(1000);
    // The digits show about one second apart: 5 after the first second and 0 after six, with the
    // reset byte sent about seven seconds after the record.
    m_log.replace(std::string(cause.countdown) + '5');
    for (int n = 4; n >= 1; --n) {
        // Painting before each sleep makes the current digit visible while the thread sleeps.
        m_view.paint_now();
        sleeper.sleep_ms(1000);
        m_log.replace(std::string(cause.countdown) + std::to_string(n));
    }
    m_view.paint_now();
    sleeper.sleep_ms(1000);
    m_log.replace(unsaved + cause.countdown + '0' + kCrLf);
    m_view.paint_now();
    if (cause.second_save) m_log.write_log(place, LogKind::reset, m_seams.clock->now());
    sleeper.sleep_ms(1000);
    m_board.send_byte(cmd::reset_now);
    sleeper.sleep_ms(1000);
}

void ResetPath::planned_restart() {
    const LocalTime t = m_seams.clock->now();
    // The cause "schedule", no file name and the planned state keep this out of budget_spent and
    // the failure counts.
    record({epoch_seconds(t), iso_date_time_text(t), "schedule", "", ResetRecord::State::planned});
}

void ResetPath::feeding_went_on() {
    // Only the first feed cycle after a request acts, because the flag is cleared here.
    if (!m_requested) return;
    m_requested = false;
    const ResetRecord* newest = m_records.newest();
    // A newest record already shown or planned is left as it is.
    if (newest && newest->state == ResetRecord::State::unseen)
        m_log.report("复位记录保存失败/reset record save failed",
                     m_records.mark_newest(ResetRecord::State::outlived));
}

}  // namespace vudizoda
