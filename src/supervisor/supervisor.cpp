#include "supervisor/supervisor.h"

#include <algorithm>
#include <filesystem>
#include <iostream>

#include "base/files.h"
#include "checks/self_tests.h"
#include "link/command_bytes.h"
#include "link/inpout.h"
#include "link/port_scan.h"
#include "log/log_text.h"
#include "log/message_lines.h"

namespace vudizoda {

Supervisor::Supervisor(const Seams& seams, SupervisorView& view, TickTimer& timer,
                       std::string task_path)
    : m_seams(seams),
      m_view(view),
      m_timer(timer),
      m_schedule(*this, ScheduleLink{*seams.serial, *seams.sleeper, *seams.clock},
                 std::move(task_path)),
      m_jobs(tick_jobs()),
      m_checks(feed_checks()) {}

Supervisor::~Supervisor() = default;

std::string Supervisor::settings_path() const { return m_seams.program_folder + "/dog.ini"; }

void Supervisor::load_settings() {
    m_settings = read_settings_file(settings_path());
    switch (m_settings.feed_interval) {
        case 5:
        case 180:
        case 300:
            choose_interval(m_settings.feed_interval);
            break;
        default:
            choose_interval(60);
            break;
    }
}

void Supervisor::reload_settings() {
    Settings fresh = read_settings_file(settings_path());
    const std::int16_t interval = taken_interval(fresh.feed_interval);
    fresh.feed_interval = m_settings.feed_interval;
    m_settings = fresh;
    cut_tick_wait();  // counts the ticks waited so far; the next one is planned afresh
    if (interval != m_settings.feed_interval) {
        // The countdown runs on from the last feed, so no two feeds lie further apart than
        // the longer of the two intervals; one already past the new interval feeds next tick.
        m_settings.feed_interval = interval;
        m_seconds_since_feed = std::min<std::int32_t>(m_seconds_since_feed, interval - 1);
        m_view.show_countdown(m_settings.feed_interval - m_seconds_since_feed);
        save_settings(m_settings);
    }
    write_metrics();
}

void Supervisor::save_settings(const Settings& settings) {
    m_settings = settings;
    write_settings_file(settings_path(), m_settings);
}

void Supervisor::choose_interval(std::int16_t seconds) {
    cut_tick_wait();
    m_settings.feed_interval = seconds;
    m_seconds_since_feed = 0;
    m_view.show_countdown(m_settings.feed_interval - m_seconds_since_feed);
    save_settings(m_settings);
}

void Supervisor::start(const std::function<void()>& run_switches) {
    m_uptime_seconds = 0;
    m_start_time = epoch_seconds(m_seams.clock->now());
    std::filesystem::create_directory(fs_path(log_root(m_seams.program_folder)));  // throws
    show_last_reset();
    m_view.show_countdown(m_settings.feed_interval - m_seconds_since_feed);
    count_graphics_cards();
    m_graphics_baseline = m_graphics_count;
    m_last_graphics_query = m_graphics_count;
    scan_ports();
    if (run_switches) run_switches();
    send_byte(cmd::feed);  // the start-up feed
    ++m_feeds;
    m_last_feed_time = epoch_seconds(m_seams.clock->now());
    append(std::string(lines::start) + now_date_time() + kCrLf);
    write_metrics();
    start_tick_wait();
}

// Where nobody may look at the log folder: the first line says why the PC restarted.
void Supervisor::show_last_reset() {
    m_resets = read_reset_history(machine_folder(
        LogPlace{m_seams.program_folder, m_seams.computer_name, false, std::string()}));
    if (!m_resets.newest_ended_last_run) return;
    const std::string line = last_reset_line(*m_resets.newest, m_settings.language_code);
    append_line(line);
    if (m_seams.headless) std::cerr << "vudizoda: " << line << std::endl;
    m_view.show_last_reset(line);
}

// The tick's jobs in the order they run: the schedule (on the count before the tick), the
// log saves, the feed. The idle wait is planned from the same rows.
std::vector<PeriodicJob> Supervisor::tick_jobs() {
    using When = PeriodicJob::When;
    const auto schedule_on = [this] { return m_settings.schedule_check == 1; };
    return {
        {"schedule", When::before_count,
         [this, schedule_on](const TickCounts& c) {
             return schedule_on() ? m_schedule.ticks_until_due(c.uptime_seconds) : 0;
         },
         // Asked on every tick while it is on: its cadence also watches the clock.
         [schedule_on](const TickCounts&) { return schedule_on(); },
         [this] { m_schedule.tick(m_uptime_seconds); }},
        {"hourly log",
         When::after_count,
         [](const TickCounts& c) { return PeriodicJobs::every(3600, c.uptime_seconds); },
         {},
         [this] { save_hourly_log(); }},
        {"last3min log",
         When::after_count,
         [](const TickCounts& c) { return PeriodicJobs::every(180, c.uptime_seconds); },
         {},
         [this] { write_log(LogKind::last3min); }},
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

TickCounts Supervisor::tick_counts() const {
    return {m_uptime_seconds, m_seconds_since_feed, m_settings.feed_interval};
}

void Supervisor::tick() {
    m_timer.stop();
    m_jobs.tick(tick_counts(), [this] {
        const bool shown = m_view.watched();
        if (shown) m_view.show_clock(m_seams.clock->now());
        ++m_uptime_seconds;
        ++m_seconds_since_feed;
        if (shown) m_view.show_countdown(m_settings.feed_interval - m_seconds_since_feed);
    });
    start_tick_wait();
}

// While nobody watches, the timer waits for the next tick that does more than count, and the
// ticks in between are counted when it wakes: every count, byte and log file is what the
// one-second tick gives; only the captions nobody sees are left alone.
int Supervisor::ticks_until_due() const {
    constexpr int kLongest = 180;  // a wait never outlasts the shortest log period
    return m_jobs.ticks_until_next(tick_counts(), kLongest);
}

void Supervisor::start_tick_wait() {
    m_wait_ticks = m_view.watched() ? 1 : ticks_until_due();
    m_wait_start_ms = m_seams.clock->steady_ms();
    m_wait_due_ms = m_wait_start_ms + m_wait_ticks * 1000LL;
    m_timer.start(m_wait_ticks * 1000);
}

void Supervisor::tick_wait_over() {
    count_quiet_ticks(m_wait_ticks - 1);
    m_wait_ticks = 1;
    tick();
}

// The whole seconds waited so far count as the quiet ticks they stand for, and the next tick
// comes at the next whole second of the wait, as it would have when ticking. A wait already
// over (the thread was busy, the machine suspended) is never planned again from a negative
// time: its timer event is only late, so its tick runs now, and the wait that tick plans is
// cut like any other.
void Supervisor::cut_tick_wait() {
    if (!m_timer.active() || m_wait_ticks <= 1) return;
    if (m_seams.clock->steady_ms() >= m_wait_due_ms) {
        m_timer.stop();
        tick_wait_over();
        if (!m_timer.active() || m_wait_ticks <= 1) return;
    }
    const long long now = m_seams.clock->steady_ms();
    const long long waited = std::max(0LL, now - m_wait_start_ms);
    const long long done = waited / 1000;  // below m_wait_ticks: the wait is not over
    count_quiet_ticks(static_cast<int>(done));
    m_wait_ticks = 1;
    m_wait_start_ms = now;
    // At least 1 ms: waited is below done + 1 whole seconds.
    m_wait_due_ms = now + (done + 1) * 1000LL - waited;
    m_timer.start(static_cast<int>(m_wait_due_ms - now));
}

void Supervisor::count_quiet_ticks(int ticks) {
    m_uptime_seconds += ticks;
    m_seconds_since_feed += ticks;
}

void Supervisor::show_tick_captions() {
    m_view.show_clock(m_seams.clock->now());
    m_view.show_countdown(m_settings.feed_interval - m_seconds_since_feed);
}

// The feed, after the self-tests and the checks of the longer intervals.
void Supervisor::feed_cycle() {
    if (m_settings.feed_interval > 5) {
        test_mem();
        append_line(lines::memory_ok);
        test_disk_write();
        append_line(lines::disk_ok);
        write_metrics();
        run_feed_checks(m_checks, {[this](const FeedCheck& c) {
                                       append_line(c.passed_line);
                                       m_view.paint_now();
                                       write_metrics();
                                   },
                                   [this](const FeedCheck& c) {
                                       count_failure(c.name);
                                       write_metrics();
                                       reset_sequence(c.failed_line, c.countdown, c.second_save);
                                   },
                                   [this](const FeedCheck&) {
                                       m_view.paint_now();
                                       write_metrics();
                                   }});
    }
    feed();
}

void Supervisor::feed() {
    append(std::string(lines::feed_command) + now_date_time() + lines::feed_command_end);
    send_byte(cmd::feed);
    ++m_feeds;
    m_last_feed_time = epoch_seconds(m_seams.clock->now());
    append(std::string(lines::feed_done) + now_date_time() + kCrLf);
    m_seconds_since_feed = 0;
    write_metrics();
}

// A failed check is also a reset requested, as its reset log will record; the check's name is
// the cause the reset logs are counted by.
void Supervisor::count_failure(const std::string& check) {
    ++m_failures[check];
    ++m_resets.requests[check];
    const LocalTime t = m_seams.clock->now();
    m_resets.newest = ResetRecord{check, reset_time_text(t), log_file_name(LogKind::reset, t)};
}

void Supervisor::reset_sequence(const char* failed_line, const char* countdown, bool second_save) {
    append(failed_line);
    // Lines no reset log could take come back after the countdown, for the next save.
    const std::string unsaved = save_reset_log() ? std::string() : m_text;
    Sleeper& sleeper = *m_seams.sleeper;
    sleeper.sleep_ms(1000);
    replace_text(std::string(countdown) + '5');
    for (int n = 4; n >= 1; --n) {
        m_view.paint_now();
        sleeper.sleep_ms(1000);
        replace_text(std::string(countdown) + std::to_string(n));
    }
    m_view.paint_now();
    sleeper.sleep_ms(1000);
    replace_text(unsaved + countdown + '0' + kCrLf);
    m_view.paint_now();
    if (second_save) save_reset_log();
    sleeper.sleep_ms(1000);
    send_byte(cmd::reset_now);
    sleeper.sleep_ms(1000);
}

// The checks of the longer intervals, in the order they run after the self-tests.
std::vector<FeedCheck> Supervisor::feed_checks() {
    return {
        {"server", [this] { return m_settings.server_check == 1; },
         [this] { return server_probe(); }, lines::server_ok, lines::server_failed,
         lines::server_countdown, false},
        {"graphics", [this] { return m_settings.graphics_check == 1; },
         [this] { return graphics_probe(); }, lines::graphics_ok, lines::graphics_failed,
         lines::graphics_countdown, false},
        {"process", [this] { return m_settings.process_check == 1; },
         [this] { return process_probe(); }, lines::process_ok, lines::process_failed,
         lines::process_countdown, true},
    };
}

CheckOutcome Supervisor::server_probe() {
    const std::string address = m_settings.server_address;
    bool not_permitted = false;
    ping_host(*m_seams.icmp, address, m_echo_reply, &not_permitted);
    m_echo_status = m_echo_reply.status;
    if (not_permitted && !m_ping_hint_shown) {
        report_problem(ping_permission_hint());  // once a run: what to change, not every cycle
        m_ping_hint_shown = true;
    }
    append_line(ping_status_text(m_echo_reply.status) + lines::ping_middle + address);
    if (m_echo_reply.status == 0) return CheckOutcome::passed;
    // The system would not let the echo out: the server was not judged, and resetting a
    // healthy PC every cycle would not mend a local setting. The hint says what would.
    return not_permitted ? CheckOutcome::not_judged : CheckOutcome::failed;
}

CheckOutcome Supervisor::graphics_probe() {
    const std::uint8_t n = query_graphics_card_count();
    if (n >= m_graphics_baseline) return CheckOutcome::passed;
    count_graphics_cards();
    return CheckOutcome::failed;
}

CheckOutcome Supervisor::process_probe() {
    return m_seams.process->responding(m_settings.process_name) ? CheckOutcome::passed
                                                                : CheckOutcome::failed;
}

void Supervisor::count_graphics_cards() {
    m_graphics_entries.clear();
    m_graphics_count = 0;
    const auto names = m_seams.graphics->controllers();
    if (names) {
        for (const std::string& name : *names) {
            m_graphics_entries.push_back(graphics_entry_text(m_graphics_count, name));
            ++m_graphics_count;
        }
    } else {
        report_problem("显卡查询失败/graphics card query failed, none counted at start");
    }
    m_view.show_graphics(m_graphics_entries);
}

std::uint8_t Supervisor::query_graphics_card_count() {
    const auto names = m_seams.graphics->controllers();
    if (!names) {
        // A failed query is not a lost adapter: count the same set as last time.
        report_problem("显卡查询失败/graphics card query failed, counted as before");
        return m_last_graphics_query;
    }
    m_last_graphics_query = static_cast<std::uint8_t>(names->size());
    return m_last_graphics_query;
}

void Supervisor::test_mem() {
    if (vudizoda::test_mem([this] { send_byte(cmd::style_normal); }) > 0) ++m_failures["memory"];
}

void Supervisor::test_disk_write() {
    const std::string problem = vudizoda::test_disk_write(
        m_seams.program_folder, m_seams.clock->now().seconds_since_midnight());
    if (problem.empty()) return;
    // Nobody may be there to click a box: keep the cause in a reset log and stop feeding,
    // so the board resets the PC after its own reset time.
    append_line(lines::disk_error);
    append_line(problem);
    std::cerr << "vudizoda: disk error: " << problem << std::endl;
    count_failure("disk");
    write_metrics();
    save_reset_log();
    m_seams.ender->end_program(2);
}

void Supervisor::send_byte(std::uint8_t value) {
    vudizoda::send_byte(*m_seams.serial, *m_seams.sleeper, value);
}

void Supervisor::scan_ports() {
    const std::string chosen =
        vudizoda::scan_ports(*m_seams.serial, m_port_entries,
                             [this](const std::string& m) { m_seams.messages->show(m); });
    m_view.show_ports(m_port_entries, chosen);
}

void Supervisor::choose_port(const std::string& entry) {
    if (m_seams.serial->is_open()) m_seams.serial->close();
    const int number = combo_port_number(entry);
    if (number >= 1 && number <= 16) m_seams.serial->set_port(number);
}

void Supervisor::append(const std::string& piece) {
    m_text += piece;
    m_view.message_appended(piece);
}

void Supervisor::append_line(const std::string& line) { append(line + kCrLf); }

void Supervisor::replace_text(const std::string& text) {
    m_text = text;
    m_view.message_replaced(m_text);
}

std::string Supervisor::now_date_time() const { return date_time_text(m_seams.clock->now()); }

void Supervisor::report_problem(const std::string& problem) {
    std::cerr << "vudizoda: " << problem << std::endl;
    append_line(problem);
}

bool Supervisor::write_log(LogKind kind) {
    const LogPlace place{m_seams.program_folder, m_seams.computer_name, m_settings.sync_check == 1,
                         m_settings.sync_folder};
    const LocalTime t = m_seams.clock->now();
    bool written = false;
    const std::vector<std::string> problems = write_log_file(place, kind, t, m_text, &written);
    // Lines that reached no file stay in the box, so the next save that works keeps them.
    if (written && kind == LogKind::hourly) {
        replace_text(std::string());
        append(std::string(lines::save_mark) + now_date_time() + kCrLf);
    } else if (written && kind == LogKind::reset) {
        replace_text(std::string());
    }
    for (const std::string& p : problems) report_problem("log保存失败/log save failed: " + p);
    return written;
}

void Supervisor::save_hourly_log() { write_log(LogKind::hourly); }

Metrics Supervisor::metrics() const {
    Metrics m;
    m.folder = m_seams.program_folder;
    m.start_time_seconds = m_start_time;
    m.last_feed_time_seconds = m_last_feed_time;
    m.feeds_total = m_feeds;
    m.feed_interval_seconds = m_settings.feed_interval;
    m.serial_port = m_seams.serial->port();
    const bool checking = m_settings.feed_interval > 5;
    const std::pair<const char*, bool> checks[] = {
        {"memory", checking},
        {"disk", checking},
        {"server", checking && m_settings.server_check == 1},
        {"graphics", checking && m_settings.graphics_check == 1},
        {"process", checking && m_settings.process_check == 1},
    };
    for (const auto& [name, enabled] : checks) {
        const auto it = m_failures.find(name);
        m.checks.push_back({name, enabled, it == m_failures.end() ? 0 : it->second});
    }
    m.server_echo_status = m_echo_status;
    m.graphics_adapters = m_last_graphics_query;
    m.reset_requests = m_resets.requests;
    m.last_reset = m_resets.newest;
    return m;
}

// A folder that takes no file is said once in the box; the feeding goes on regardless.
void Supervisor::write_metrics() {
    if (m_metrics_dir.empty()) return;
    try {
        replace_file(join_path(m_metrics_dir, metrics_file_name(m_seams.program_folder)),
                     prometheus_text(metrics()));
        m_metrics_failed = false;
    } catch (const FileError& e) {
        if (m_metrics_failed) return;
        m_metrics_failed = true;
        report_problem(std::string("指标保存失败/metrics save failed: ") + e.what());
    }
}
bool Supervisor::save_reset_log() { return write_log(LogKind::reset); }

}  // namespace vudizoda
