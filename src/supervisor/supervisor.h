#pragma once

// The supervisor: the tick and its counters, the feed cycle with its self-tests and checks,
// the reset sequence, the log policy and the schedule's runs. It knows no window: whoever
// shows it (the main window, or nobody in the daemon) implements SupervisorView, and the tick
// timer is handed in.

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "checks/ping.h"
#include "log/log_files.h"
#include "schedule_core/schedule_runner.h"
#include "supervisor/feed_checks.h"
#include "supervisor/metrics.h"
#include "supervisor/periodic_jobs.h"
#include "supervisor/reset_history.h"
#include "supervisor/seams.h"
#include "supervisor/settings_file.h"

namespace vudizoda {

// What the supervisor shows. The message box's text is the log; the view mirrors it.
class SupervisorView {
public:
    virtual ~SupervisorView() = default;
    virtual void message_appended(const std::string& piece) = 0;
    virtual void message_replaced(const std::string& text) = 0;
    // Paints the message box now: the reset countdown runs without the event loop.
    virtual void paint_now() = 0;
    // Someone sees the clock and the countdown: the tick then comes every second.
    virtual bool watched() const = 0;
    virtual void show_clock(const LocalTime& now) = 0;
    virtual void show_countdown(int seconds_left) = 0;
    virtual void show_graphics(const std::vector<std::string>& entries) = 0;
    // The serial ports found, and the one chosen (empty: none).
    virtual void show_ports(const std::vector<std::string>& entries, const std::string& chosen) = 0;
    // The run before this one ended in a reset the supervisor asked for: why (shown until
    // someone first looks, where a window has a place for it).
    virtual void show_last_reset(const std::string& line) = 0;
};

// The tick's timer: one timeout after `ms`, then again every `ms` until stopped or restarted.
class TickTimer {
public:
    virtual ~TickTimer() = default;
    virtual void start(int ms) = 0;
    virtual void stop() = 0;
    virtual bool active() const = 0;
};

class Supervisor final : private ScheduleHost {
public:
    Supervisor(const Seams& seams, SupervisorView& view, TickTimer& timer,
               std::string task_path = "task.txt");
    ~Supervisor() override;

    // Start-up, in two steps around whatever the host does with the settings (the window puts
    // them on its controls and its language on its captions). load_settings reads dog.ini and
    // chooses the feed interval it names (anything but 5, 180 or 300 is 60), which saves it.
    void load_settings();
    // Then: the log folder, the graphics baseline, the port scan, the command line's switches
    // (run_switches, given the text to append), the first feed byte, the start line, the tick.
    void start(const std::function<void()>& run_switches);

    // Where the metrics file (metrics_file_name) goes after every feed and check; empty (the
    // default): nowhere.
    void set_metrics_dir(std::string folder) { m_metrics_dir = std::move(folder); }

    // dog.ini as the supervisor works by it; saving writes the file.
    const Settings& settings() const { return m_settings; }
    void save_settings(const Settings& settings);
    // The language of the captions, saved with the next save.
    void set_language(std::uint8_t code) { m_settings.language_code = code; }

    // dog.ini read again (changed from outside, e.g. by vudizodad --set): its settings take
    // effect; a new interval starts its countdown afresh, the same interval keeps it.
    void reload_settings();

    // A feed interval chosen: the countdown starts afresh, and dog.ini is saved.
    void choose_interval(std::int16_t seconds);

    // The tick timer ran out: the ticks it stood for are counted, then one tick runs.
    void tick_wait_over();
    // One tick, by itself.
    void tick();
    // Ends a long wait early: someone started watching, or a setting the wait was planned on
    // changed (the interval, the schedule switch).
    void cut_tick_wait();
    // Brings a view that starts watching up to date.
    void show_tick_captions();

    // The message box.
    const std::string& text() const { return m_text; }
    void append(const std::string& piece);
    void append_line(const std::string& line);  // line + CR LF

    void save_hourly_log();
    void write_metrics();
    void send_byte(std::uint8_t value);

    // The serial ports scanned again, the board's chosen where one answers.
    void scan_ports();
    // A port chosen from the list by its entry text; the open one is closed first.
    void choose_port(const std::string& entry);

    ScheduleRunner& schedule() { return m_schedule; }
    const std::vector<std::string>& graphics_entries() const { return m_graphics_entries; }

    std::int32_t uptime_seconds() const { return m_uptime_seconds; }
    std::int32_t seconds_since_feed() const { return m_seconds_since_feed; }
    std::int16_t feed_interval() const { return m_settings.feed_interval; }
    std::uint8_t graphics_baseline() const { return m_graphics_baseline; }
    long long wait_due_ms() const { return m_wait_due_ms; }

private:
    friend struct SupervisorProbe;

    std::vector<PeriodicJob> tick_jobs();
    std::vector<FeedCheck> feed_checks();
    TickCounts tick_counts() const;
    int ticks_until_due() const;
    void start_tick_wait();
    void count_quiet_ticks(int ticks);

    void feed_cycle();
    void feed();
    void reset_sequence(const char* failed_line, const char* countdown, bool second_save);
    CheckOutcome server_probe();
    CheckOutcome graphics_probe();
    CheckOutcome process_probe();
    void count_graphics_cards();
    std::uint8_t query_graphics_card_count();
    void test_mem();
    void test_disk_write();
    bool write_log(LogKind kind);
    bool save_reset_log();
    void count_failure(const std::string& check);
    void show_last_reset();
    Metrics metrics() const;
    void report_problem(const std::string& problem);
    void replace_text(const std::string& text);
    std::string now_date_time() const;
    std::string settings_path() const;

    // ScheduleHost
    void append_text(const std::string& utf8) override { append(utf8); }

    Seams m_seams;
    SupervisorView& m_view;
    TickTimer& m_timer;
    Settings m_settings;
    std::int32_t m_uptime_seconds = 0;
    std::int32_t m_seconds_since_feed = 0;
    std::uint8_t m_graphics_baseline = 0;
    std::uint8_t m_graphics_count = 0;
    std::uint8_t m_last_graphics_query = 0;
    std::vector<std::string> m_graphics_entries;
    std::vector<std::string> m_port_entries;
    EchoReply m_echo_reply;
    bool m_ping_hint_shown = false;
    std::string m_text;  // the message box

    // For the metrics.
    std::string m_metrics_dir;
    bool m_metrics_failed = false;  // said once, until a write works again
    long long m_start_time = 0;
    std::optional<long long> m_last_feed_time;
    long long m_feeds = 0;
    std::map<std::string, long long> m_failures;  // by check
    std::optional<int> m_echo_status;
    ResetHistory m_resets;

    ScheduleRunner m_schedule;
    PeriodicJobs m_jobs;              // what the tick runs, and so what the idle wait wakes for
    std::vector<FeedCheck> m_checks;  // the checks of the longer feed intervals
    int m_wait_ticks = 1;             // ticks the running wait stands for
    long long m_wait_start_ms = 0;    // when it began, on the steady clock
    long long m_wait_due_ms = 0;      // when it runs out
};

}  // namespace vudizoda
