#include "supervisor/supervisor.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <regex>
#include <system_error>

#include "base/files.h"
#include "link/command_bytes.h"
#include "log/log_text.h"
#include "log/message_lines.h"
#include "supervisor/settings_conf.h"

namespace vudizoda {
namespace fs = std::filesystem;

Supervisor::Supervisor(const Seams& seams, SupervisorView& view, TickTimer& timer,
                       std::string task_path)
    : m_seams(seams),
      m_view(view),
      m_log(view),
      m_tick(timer, *seams.clock, *this),
      m_board(m_seams, m_log, view),
      m_records(machine_folder(log_place())),
      m_metrics(m_log),
      m_reset(m_seams, m_log, m_board, view, m_records),
      m_cycle({m_seams, m_log, m_board, m_reset, m_metrics, view}),
      m_schedule(*this, ScheduleLink{*seams.serial, *seams.sleeper, *seams.clock},
                 std::move(task_path)) {
    m_tick.set_jobs(tick_jobs());
    m_cycle.on_step([this] { write_metrics(); });
    m_reset.on_recorded([this] { write_metrics(); });
}

Supervisor::~Supervisor() = default;

std::string Supervisor::settings_path() const {
    return join_path(m_seams.program_folder, "dog.ini");
}

LogPlace Supervisor::log_place() const {
    return {m_seams.program_folder, m_seams.computer_name, m_settings.sync_check == 1,
            m_settings.sync_folder};
}

void Supervisor::load_settings() {
    const Result<SettingsRead> read = read_settings_file(settings_path());
    // A dog.ini that cannot be read is not written over unasked: the run feeds on the
    // defaults, and the user's next change saves.
    m_settings_unread = !read;
    m_log.report("dog.ini", read ? done() : failed(read.error() + "; the defaults are used"));
    if (read) {
        m_settings = read->settings;
        for (const std::string& damage : read->damage) m_log.say(damage);
    }
    choose_interval(known_feed_interval(m_settings.feed_interval));
    read_guard();
}

// vudizoda.conf's guards against false resets; nothing in it can end the program.
void Supervisor::read_guard() {
    const ConfFile conf = read_conf_file(join_path(m_seams.program_folder, kConfFileName));
    for (const std::string& problem : conf.problems) m_log.say(problem);
    const GuardSettings guard = guard_settings(conf);
    m_cycle.set_guard(guard);
    m_reset.set_guard(guard);
}

// dog.ini read again (changed from outside, e.g. by vudizodad --set). One that cannot be read
// is said, and the settings in use stay.
void Supervisor::reload_settings() {
    const Result<SettingsRead> read = read_settings_file(settings_path());
    m_log.report("dog.ini",
                 read ? done() : failed(read.error() + "; the settings in use are kept"));
    read_guard();
    if (!read) return;
    for (const std::string& damage : read->damage) m_log.say(damage);
    Settings fresh = read->settings;
    const std::int16_t interval = known_feed_interval(fresh.feed_interval);
    fresh.feed_interval = m_settings.feed_interval;
    m_settings = fresh;
    m_settings_unread = false;
    cut_tick_wait();  // counts the ticks waited so far; the next one is planned afresh
    if (interval != m_settings.feed_interval) {
        // The countdown runs on from the last feed, so no two feeds lie further apart than
        // the longer of the two intervals; one already past the new interval feeds next tick.
        m_settings.feed_interval = interval;
        m_tick.set_feed_interval(interval);
        std::int32_t& since = m_tick.since_feed_counter();
        since = std::min<std::int32_t>(since, interval - 1);
        m_view.show_countdown(interval - since);
        save_settings(m_settings);
    }
    write_metrics();
}

// dog.ini that cannot be written at all ends the program (write_settings_file throws): the
// settings the user chose would be lost at the next start. Bytes the file already holds are
// not written again: a start that changes nothing leaves it alone (a service restarted in a
// loop would otherwise sync it every time).
void Supervisor::save_settings(const Settings& settings) {
    m_settings = settings;
    m_tick.set_feed_interval(m_settings.feed_interval);
    m_settings_unread = false;
    const Result<std::string> on_disk =
        read_file_bytes(settings_path(), kRecordSize * kRecordCount);
    if (on_disk && *on_disk == encode_settings(m_settings)) return;
    write_settings_file(settings_path(), m_settings);
}

void Supervisor::choose_interval(std::int16_t seconds) {
    cut_tick_wait();
    m_settings.feed_interval = seconds;
    m_tick.set_feed_interval(seconds);
    m_tick.fed();
    m_view.show_countdown(m_settings.feed_interval);
    if (m_settings_unread) return;
    save_settings(m_settings);
}

void Supervisor::start(const std::function<void()>& run_switches) {
    m_tick.restart_counts();
    m_metrics.started(epoch_seconds(m_seams.clock->now()));
    std::error_code ec;
    fs::create_directory(fs_path(log_root(m_seams.program_folder)), ec);
    if (ec)
        m_log.report("log保存失败/log save failed",
                     failed("cannot create folder " + log_root(m_seams.program_folder) + ": " +
                            ec.message()));
    remove_stale_temporaries();
    show_last_reset();
    m_view.show_countdown(m_settings.feed_interval - m_tick.seconds_since_feed());
    m_cycle.graphics().count_at_start();
    if (const int taken = m_board.scan_ports()) {
        // Another supervisor feeds this board: two would take turns at its port, and either
        // could hang unnoticed. That one keeps it.
        m_seams.messages->show(m_board.taken_text(taken));
        m_seams.ender->end_program(0);
    }
    if (run_switches) run_switches();
    send_byte(cmd::feed);  // the start-up feed
    m_metrics.fed(epoch_seconds(m_seams.clock->now()));
    append(std::string(lines::start) + date_time_text(m_seams.clock->now()) + kCrLf);
    write_metrics();
    m_tick.start();
}

// A crash between writing a temporary file and giving it its name leaves it behind for ever:
// ours are "<name>.<pid>.<n>.tmp" beside the file. One older than a few minutes is no write
// still under way (another computer may share this folder).
void Supervisor::remove_stale_temporaries() {
    static const std::regex ours(R"(.+\.\d+\.\d+\.tmp)");
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(10);
    for (const std::string& folder :
         {m_seams.program_folder, log_root(m_seams.program_folder), machine_folder(log_place())}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(fs_path(folder), ec)) {
            const std::u8string name = entry.path().filename().u8string();
            if (!std::regex_match(std::string(name.begin(), name.end()), ours)) continue;
            std::error_code time_error;
            if (entry.last_write_time(time_error) < old && !time_error)
                fs::remove(entry.path(), time_error);
        }
    }
}

// Where nobody may look at the log folder: the first line says why the PC restarted, once.
void Supervisor::show_last_reset() {
    m_log.report("复位记录读取失败/reset records unreadable", m_records.load());
    const ResetRecord* newest = m_records.newest();
    if (!newest || newest->state != ResetRecord::State::unseen) return;
    const std::string line = last_reset_line(*newest, m_settings.language_code);
    m_log.report("复位记录保存失败/reset record save failed",
                 m_records.mark_newest(ResetRecord::State::shown));
    if (line.empty()) return;
    append_line(line);
    if (m_seams.headless) to_stderr(line);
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
         [this] { m_schedule.tick(m_tick.uptime_seconds()); }},
        {"hourly log",
         When::after_count,
         [](const TickCounts& c) { return PeriodicJobs::every(3600, c.uptime_seconds); },
         {},
         [this] { save_hourly_log(); }},
        {"last3min log",
         When::after_count,
         [](const TickCounts& c) { return PeriodicJobs::every(180, c.uptime_seconds); },
         {},
         [this] { m_log.write_log(log_place(), LogKind::last3min, m_seams.clock->now()); }},
        // Only the intervals of 5 s and longer feed (5, 60, 180 and 300 are all that occur).
        {"feed",
         When::after_count,
         [](const TickCounts& c) {
             return c.feed_interval >= 5 ? c.feed_interval - c.seconds_since_feed : 0;
         },
         {},
         [this] {
             m_cycle.run(m_settings, log_place());
             m_tick.fed();
             write_metrics();
         }},
    };
}

void Supervisor::show_tick_captions() {
    show_clock();
    show_countdown();
}

void Supervisor::save_hourly_log() {
    m_log.write_log(log_place(), LogKind::hourly, m_seams.clock->now());
}

Metrics Supervisor::metrics() const {
    Metrics m = m_metrics.counters();
    m.folder = m_seams.program_folder;
    m.feed_interval_seconds = m_settings.feed_interval;
    m.serial_port = m_seams.serial->port();
    for (Metrics::Check& c : m.checks) {
        const CheckRow& row = *check_named(c.name);
        c.enabled = check_enabled(row, m_settings, m_cycle.custom_on());
        c.in_a_row = m_cycle.failures_in_a_row(row.id);
    }
    m.reset_budget_exhausted = m_reset.budget_spent();
    m.custom_status = m_cycle.custom().last_status();
    m.custom_duration_ms = m_cycle.custom().last_duration_ms();
    m.server_echo_status = m_cycle.server().echo_status();
    m.server_statuses = m_cycle.server().statuses();
    m.graphics_adapters = m_cycle.graphics().last_count();
    m.reset_requests = m_records.failures_by_cause();
    m.last_reset = m_records.newest_failure();
    return m;
}

// Gathering reads the reset records: done only when a metrics folder was given, so the feed
// cycle costs nothing more without one.
void Supervisor::write_metrics() {
    if (m_metrics.on()) m_metrics.write(metrics());
}

}  // namespace vudizoda
