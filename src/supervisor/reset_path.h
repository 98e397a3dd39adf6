#pragma once

// The one way this program has the PC reset. A failed check or the disk self-test asks for
// it: the reset log is written and synced, the cause recorded, and only then does the byte go
// out (or, for the disk, the feeding stop). The schedule's restarts are recorded as planned.

#include <functional>

#include "log/log_files.h"
#include "supervisor/check_table.h"
#include "supervisor/guard_settings.h"
#include "supervisor/reset_records.h"
#include "supervisor/seams.h"

namespace vudizoda {

class BoardLink;
class MessageLog;
class SupervisorView;

class ResetPath {
public:
    ResetPath(const Seams& seams, MessageLog& log, BoardLink& board, SupervisorView& view,
              ResetRecords& records)
        : m_seams(seams), m_log(log), m_board(board), m_view(view), m_records(records) {}

    void set_guard(const GuardSettings& guard) { m_guard = guard; }
    // The budget of resets a day is spent: a failure is said and not reset until there is room.
    bool budget_spent() const;

    // Called once the record is on the disk (the metrics count it).
    void on_recorded(std::function<void()> recorded) { m_recorded = std::move(recorded); }

    // The check's failed line, its reset log and record, then the five-second countdown and
    // the reset byte; for the disk self-test the program ends with status 2 instead, and the
    // board, no longer fed, resets the PC after its own reset time. With the day's budget
    // spent, nothing but a line (once): the feeding and the checks go on.
    void request_reset(const CheckRow& cause, const LogPlace& place);

    // The schedule is about to restart or power off the PC: not a failure.
    void planned_restart();

    // A feed cycle after a reset was asked for: the board did not reset the PC (it is off, or
    // set to feed on something else), so the next start must not say it did.
    void feeding_went_on();

private:
    void record(ResetRecord record);

    const Seams& m_seams;
    MessageLog& m_log;
    BoardLink& m_board;
    SupervisorView& m_view;
    ResetRecords& m_records;
    std::function<void()> m_recorded;
    bool m_requested = false;  // this run asked for a reset it has not outlived yet
    GuardSettings m_guard;
};

}  // namespace vudizoda
