#include "supervisor/feed_cycle.h"

#include <algorithm>

#include "checks/self_tests.h"
#include "link/command_bytes.h"
#include "log/log_text.h"
#include "log/message_lines.h"
#include "supervisor/board_link.h"
#include "supervisor/cycle_time.h"
#include "supervisor/message_log.h"
#include "supervisor/metrics_recorder.h"
#include "supervisor/reset_path.h"
#include "supervisor/supervisor.h"

namespace vudizoda {

CheckOutcome FeedCycle::probe(const CheckRow& row, const Settings& s, const LogPlace& place) {
    switch (row.id) {
        case CheckId::memory:
            // A faulty pass is told to the board by itself; the feeding goes on.
            if (test_mem([this] { m_parts.board.send_byte(cmd::style_normal); }) > 0)
                m_parts.metrics.check_failed(CheckId::memory);
            return CheckOutcome::passed;
        case CheckId::disk: {
            const Status disk = test_disk_write(
                m_parts.seams.program_folder, m_parts.seams.clock->now().seconds_since_midnight());
            if (disk) return CheckOutcome::passed;
            // Nobody may be there to click a box: keep the cause in a reset log and stop
            // feeding, so the board resets the PC after its own reset time.
            m_parts.log.append_line(lines::disk_error);
            m_parts.log.append_line(disk.error());
            to_stderr("disk error: " + disk.error(), Priority::err);
            m_parts.metrics.check_failed(CheckId::disk);
            m_parts.reset.request_reset(row, place);
            return CheckOutcome::not_judged;  // only when the day's budget of resets is spent
        }
        case CheckId::server:
            return m_server.probe(s.server_address, m_guard.servers);
        case CheckId::graphics:
            return m_graphics.probe();
        case CheckId::process:
            return m_process.probe(s.process_name);
        case CheckId::custom:
            return m_custom.probe(m_guard.check_command, fitting_command_timeout(s, m_guard));
    }
    return CheckOutcome::not_judged;
}

// Every switched-on check in the table's order. A failed one has the PC reset, and the checks
// after it still run, as the feed after them does: the board cuts in on its own time.
void FeedCycle::run(const Settings& s, const LogPlace& place) {
    if (full_feed_cycle(s)) {
        m_parts.reset.feeding_went_on();
        // A limit set before the interval got shorter, or before more checks were switched
        // on, would keep the feed from the board past its reset time: the commands get what
        // fits (fitting_command_timeout), and that is said.
        const auto too_long = command_timeout_refusal(s, m_guard);
        m_parts.log.report("命令时限缩短/command limit shortened",
                           too_long ? vudizoda::failed(
                                          *too_long + ", " +
                                          std::to_string(fitting_command_timeout(s, m_guard)) +
                                          " s used")
                                    : done());
        for (const CheckRow& row : check_table()) {
            if (!check_enabled(row, s, custom_on())) continue;
            const bool self_test = row.setting == nullptr;
            switch (probe(row, s, place)) {
                case CheckOutcome::passed:
                    m_in_a_row[row.id] = 0;
                    m_parts.log.append_line(row.passed_line);
                    if (!self_test) m_parts.view.paint_now();
                    break;
                case CheckOutcome::failed:
                    m_parts.metrics.check_failed(row.id);
                    failed(row, s, place);
                    break;
                case CheckOutcome::not_judged:
                    m_parts.view.paint_now();
                    break;
            }
            // The self-tests are shown together, after both.
            if (!self_test || row.id == CheckId::disk) step();
        }
    }
    feed();
}

// A failure resets once it is the set number of cycles in a row; before that the box says how
// far the count has come (nothing extra with the default of one).
void FeedCycle::failed(const CheckRow& row, const Settings& s, const LogPlace& place) {
    int& in_a_row = m_in_a_row[row.id];
    ++in_a_row;
    const int needed = std::max(1, m_guard.failures_before_reset);
    if (needed > 1)
        m_parts.log.append_line(std::string("连续失败/failed in a row: ") + row.name + " " +
                                std::to_string(in_a_row) + " of " + std::to_string(needed));
    step();
    if (in_a_row < needed) return;
    in_a_row = 0;
    // The administrator's repair first: the failing status last (the command's own exit status
    // for the custom check, 1 for the others); 0 means mended, and the next cycle checks again.
    if (!m_guard.repair_command.empty() && !m_parts.reset.budget_spent()) {
        const int status = row.id == CheckId::custom ? m_custom.last_status().value_or(1) : 1;
        if (m_custom.repair(m_guard.repair_command, status, fitting_command_timeout(s, m_guard))) {
            m_parts.log.append_line(std::string("已修复，不重启/repaired, no reset: ") + row.name);
            return;
        }
    }
    m_parts.reset.request_reset(row, place);
}

void FeedCycle::feed() {
    const Clock& clock = *m_parts.seams.clock;
    m_parts.log.append(std::string(lines::feed_command) + date_time_text(clock.now()) +
                       lines::feed_command_end);
    m_parts.board.send_byte(cmd::feed);
    const LocalTime t = clock.now();
    m_parts.metrics.fed(epoch_seconds(t));
    m_parts.log.append(std::string(lines::feed_done) + date_time_text(t) + kCrLf);
    step();
}

}  // namespace vudizoda
