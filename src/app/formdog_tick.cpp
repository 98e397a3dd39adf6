// The supervision tick: clock, counters, countdown, log saves, and at the end of each feed
// interval the feed, preceded for the longer intervals by the self-tests and the checks.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QTime>
#include <QTimer>
#include <iostream>

#include "app/formdog.h"
#include "app/message_box_text.h"
#include "checks/self_tests.h"
#include "link/command_bytes.h"
#include "link/inpout.h"
#include "log/log_text.h"
#include "log/message_lines.h"
#include "schedule/main_schedule.h"

namespace vudizoda {
namespace {

QString u8(const char* text) { return QString::fromUtf8(text); }
const QString kCrLfText = QStringLiteral("\r\n");

}  // namespace

// The tick's jobs in the order they run: the schedule (on the count before the tick), the
// log saves, the feed. The idle wait is planned from the same rows (formdog_idle.cpp).
std::vector<PeriodicJob> Formdog::tick_jobs() {
    using When = PeriodicJob::When;
    return {
        {"schedule", When::before_count,
         [this](const TickCounts& c) {
             return Check5->isChecked() ? m_schedule->ticks_until_due(c.uptime_seconds) : 0;
         },
         // Asked on every tick while it is on: its cadence also watches the clock.
         [this](const TickCounts&) { return Check5->isChecked(); },
         [this] { m_schedule->tick(uptime_seconds); }},
        {"hourly log",
         When::after_count,
         [](const TickCounts& c) { return PeriodicJobs::every(3600, c.uptime_seconds); },
         {},
         [this] { save_hourly_log(); }},
        {"last3min log",
         When::after_count,
         [](const TickCounts& c) { return PeriodicJobs::every(180, c.uptime_seconds); },
         {},
         [this] { save_last3min_log(); }},
        // Only the intervals of 5 s and longer feed (5, 60, 180 and 300 are all that occur).
        {"feed",
         When::after_count,
         [](const TickCounts& c) {
             return c.feed_interval >= 5 ? c.feed_interval - c.seconds_since_feed : 0;
         },
         {},
         [this] { feed_cycle(); }},
    };
}

TickCounts Formdog::tick_counts() const {
    return {uptime_seconds, seconds_since_feed, feed_interval};
}

void Formdog::Timer1_Timer() {
    Timer1->stop();
    m_jobs.tick(tick_counts(), [this] {
        const bool shown = someone_watching();
        if (shown) show_clock(m_seams.clock->now());
        ++uptime_seconds;
        ++seconds_since_feed;
        if (shown) show_countdown();
    });
    start_tick_wait();
}

void Formdog::feed_cycle() {
    if (feed_interval > 5) {
        test_mem();
        append_line(u8(lines::memory_ok));
        test_disk_write();
        append_line(u8(lines::disk_ok));
        run_feed_checks(m_checks, {[this](const FeedCheck& c) {
                                       append_line(u8(c.passed_line));
                                       Text1->refresh();
                                   },
                                   [this](const FeedCheck& c) {
                                       reset_sequence(c.failed_line, c.countdown, c.second_save);
                                   },
                                   [this](const FeedCheck&) { Text1->refresh(); }});
    }
    feed();
}

void Formdog::feed() {
    append(u8(lines::feed_command) + now_date_time() + u8(lines::feed_command_end));
    send_byte(cmd::feed);
    append(u8(lines::feed_done) + now_date_time() + kCrLfText);
    seconds_since_feed = 0;
}

void Formdog::reset_sequence(const char* failed_line, const char* countdown, bool second_save) {
    append(u8(failed_line));
    // Lines no reset log could take come back after the countdown, for the next save.
    const QString unsaved = save_reset_log() ? QString() : Text1->text();
    Sleeper& sleeper = *m_seams.sleeper;
    sleeper.sleep_ms(1000);
    Text1->set_text(u8(countdown) + QLatin1Char('5'));
    for (int n = 4; n >= 1; --n) {
        Text1->refresh();
        sleeper.sleep_ms(1000);
        Text1->set_text(u8(countdown) + QString::number(n));
    }
    Text1->refresh();
    sleeper.sleep_ms(1000);
    Text1->set_text(unsaved + u8(countdown) + QLatin1Char('0') + kCrLfText);
    Text1->refresh();
    if (second_save) save_reset_log();
    sleeper.sleep_ms(1000);
    send_byte(cmd::reset_now);
    sleeper.sleep_ms(1000);
}

// The checks of the longer intervals, in the order they run after the self-tests.
std::vector<FeedCheck> Formdog::feed_checks() {
    return {
        {"server", [this] { return Check3->isChecked(); }, [this] { return server_probe(); },
         lines::server_ok, lines::server_failed, lines::server_countdown, false},
        {"graphics", [this] { return Check1->isChecked(); }, [this] { return graphics_probe(); },
         lines::graphics_ok, lines::graphics_failed, lines::graphics_countdown, false},
        {"process", [this] { return Check2->isChecked(); }, [this] { return process_probe(); },
         lines::process_ok, lines::process_failed, lines::process_countdown, true},
    };
}

CheckOutcome Formdog::server_probe() {
    server_address = Text3->text().toStdString();
    bool not_permitted = false;
    ping_host(*m_seams.icmp, server_address, echo_reply, &not_permitted);
    if (not_permitted && !m_ping_hint_shown) {
        report_problem(ping_permission_hint());  // once a run: what to change, not every cycle
        m_ping_hint_shown = true;
    }
    append_line(QString::fromStdString(ping_status_text(echo_reply.status)) +
                u8(lines::ping_middle) + QString::fromStdString(server_address));
    if (echo_reply.status == 0) return CheckOutcome::passed;
    // The system would not let the echo out: the server was not judged, and resetting a
    // healthy PC every cycle would not mend a local setting. The hint says what would.
    return not_permitted ? CheckOutcome::not_judged : CheckOutcome::failed;
}

CheckOutcome Formdog::graphics_probe() {
    const std::uint8_t n = query_graphics_card_count();
    if (n >= graphics_baseline) return CheckOutcome::passed;
    count_graphics_cards();
    return CheckOutcome::failed;
}

CheckOutcome Formdog::process_probe() {
    std::int16_t result = 0;
    check_process(Text2->text(), result);
    return result != 0 ? CheckOutcome::passed : CheckOutcome::failed;
}

void Formdog::count_graphics_cards() {
    m_graphics_entries.clear();
    graphics_count = 0;
    const auto names = m_seams.graphics->controllers();
    if (names) {
        for (const std::string& name : *names) {
            m_graphics_entries.append(
                QString::fromStdString(graphics_entry_text(graphics_count, name)));
            ++graphics_count;
        }
    } else {
        report_problem("显卡查询失败/graphics card query failed, none counted at start");
    }
    if (List1) {
        List1->clear();
        List1->addItems(m_graphics_entries);
    }
}

std::uint8_t Formdog::query_graphics_card_count() {
    const auto names = m_seams.graphics->controllers();
    if (!names) {
        // A failed query is not a lost adapter: count the same set as last time.
        report_problem("显卡查询失败/graphics card query failed, counted as before");
        return m_last_graphics_query;
    }
    m_last_graphics_query = static_cast<std::uint8_t>(names->size());
    return m_last_graphics_query;
}

void Formdog::check_process(const QString& name, std::int16_t& result) {
    result = m_seams.process->responding(name.toStdString()) ? 1 : 0;
}

void Formdog::test_mem() {
    vudizoda::test_mem([this] { send_byte(cmd::style_normal); });
}

void Formdog::test_disk_write() {
    const std::string problem = vudizoda::test_disk_write(
        m_seams.program_folder, m_seams.clock->now().seconds_since_midnight());
    if (problem.empty()) return;
    // Nobody may be there to click a box: keep the cause in a reset log and stop feeding,
    // so the board resets the PC after its own reset time.
    append_line(u8(lines::disk_error));
    append_line(QString::fromStdString(problem));
    std::cerr << "vudizoda: disk error: " << problem << std::endl;
    save_reset_log();
    m_seams.ender->end_program(2);
}

void Formdog::send_byte(std::uint8_t value) {
    vudizoda::send_byte(*m_seams.serial, *m_seams.sleeper, value);
}

void Formdog::append(const QString& piece) { Text1->append(piece); }

void Formdog::append_text(const std::string& utf8) { append(QString::fromStdString(utf8)); }

void Formdog::append_line(const QString& text) { Text1->append(text + kCrLfText); }

QString Formdog::now_date_time() const {
    return QString::fromStdString(date_time_text(m_seams.clock->now()));
}

void Formdog::report_problem(const std::string& problem) {
    std::cerr << "vudizoda: " << problem << std::endl;
    append_line(QString::fromStdString(problem));
}

bool Formdog::write_log(LogKind kind) {
    LogPlace place{m_seams.program_folder, m_seams.computer_name, Check4->isChecked(),
                   Text4->text().toStdString()};
    const LocalTime t = m_seams.clock->now();
    bool written = false;
    const std::vector<std::string> problems =
        write_log_file(place, kind, t, Text1->text().toStdString(), &written);
    // Lines that reached no file stay in the box, so the next save that works keeps them.
    if (written && kind == LogKind::hourly) {
        Text1->set_text(QString());
        append(u8(lines::save_mark) + now_date_time() + kCrLfText);
    } else if (written && kind == LogKind::reset) {
        Text1->set_text(QString());
    }
    for (const std::string& p : problems) report_problem("log保存失败/log save failed: " + p);
    return written;
}

void Formdog::save_hourly_log() { write_log(LogKind::hourly); }
bool Formdog::save_reset_log() { return write_log(LogKind::reset); }
void Formdog::save_last3min_log() { write_log(LogKind::last3min); }

}  // namespace vudizoda
