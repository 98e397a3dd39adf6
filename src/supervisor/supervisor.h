#pragma once

// The supervisor: settings and start-up, and the tick's jobs wired to the parts that do them —
// the tick clock (tick_clock.h), the feed cycle and its checks (feed_cycle.h, one file per
// check), the one reset path (reset_path.h), the board's port (board_link.h), the message box
// and what is reported without ending the program (message_log.h), the metrics
// (metrics_recorder.h). It knows no window: whoever shows it (the main window, or nobody in the
// daemon) implements SupervisorView, and the tick timer is handed in.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "base/clock.h"
#include "schedule_core/schedule_runner.h"
#include "supervisor/board_link.h"
#include "supervisor/feed_cycle.h"
#include "supervisor/message_log.h"
#include "supervisor/metrics_recorder.h"
#include "supervisor/reset_path.h"
#include "supervisor/reset_records.h"
#include "supervisor/seams.h"
#include "supervisor/settings_file.h"
#include "supervisor/tick_clock.h"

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

class Supervisor final : private ScheduleHost, private TickFace {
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
    void set_metrics_dir(std::string folder) { m_metrics.set_folder(std::move(folder)); }

    // dog.ini as the supervisor works by it; saving writes the file.
    const Settings& settings() const { return m_settings; }
    void save_settings(const Settings& settings);
    // The language of the captions, saved with the next save.
    void set_language(std::uint8_t code) { m_settings.language_code = code; }

    // dog.ini and vudizoda.conf read again (changed from outside, e.g. by vudizodad --set):
    // their settings take effect; a new interval counts from the last feed.
    void reload_settings();

    // A feed interval chosen: the countdown starts afresh, and dog.ini is saved.
    void choose_interval(std::int16_t seconds);

    // The tick timer ran out: the ticks it stood for are counted, then one tick runs.
    void tick_wait_over() { m_tick.wait_over(); }
    // One tick, by itself.
    void tick() { m_tick.tick(); }
    // Ends a long wait early: someone started watching, or a setting the wait was planned on
    // changed (the interval, the schedule switch).
    void cut_tick_wait() { m_tick.cut_wait(); }
    // Brings a view that starts watching up to date.
    void show_tick_captions();

    // The message box.
    const std::string& text() const { return m_log.text(); }
    void append(const std::string& piece) { m_log.append(piece); }
    void append_line(const std::string& line) { m_log.append_line(line); }

    void save_hourly_log() override;
    void write_metrics();
    void send_byte(std::uint8_t value) { m_board.send_byte(value); }

    // The serial ports scanned again, the board's chosen where one answers.
    void scan_ports() { m_board.scan_ports(); }
    // A port chosen from the list by its entry text; the open one is closed first.
    void choose_port(const std::string& entry) { m_board.choose_port(entry); }

    ScheduleRunner& schedule() { return m_schedule; }
    const std::vector<std::string>& graphics_entries() const {
        return m_cycle.graphics().entries();
    }

    std::int32_t uptime_seconds() const { return m_tick.uptime_seconds(); }
    std::int32_t seconds_since_feed() const { return m_tick.seconds_since_feed(); }
    std::int16_t feed_interval() const { return m_settings.feed_interval; }
    std::uint8_t graphics_baseline() const { return m_cycle.graphics().baseline(); }
    long long wait_due_ms() const { return m_tick.wait_due_ms(); }

private:
    friend struct SupervisorProbe;

    std::vector<PeriodicJob> tick_jobs();
    void read_guard();
    void show_last_reset();
    void remove_stale_temporaries();
    Metrics metrics() const;
    LogPlace log_place() const;
    std::string settings_path() const;

    // ScheduleHost
    void append_text(const std::string& utf8) override { append(utf8); }
    void planned_restart() override { m_reset.planned_restart(); }
    void report(const std::string& topic, const Status& status) override {
        m_log.report(topic, status);
    }
    void show_box(const std::string& text) override { m_seams.messages->show(text); }

    // TickFace
    bool watched() const override { return m_view.watched(); }
    void show_clock() override { m_view.show_clock(m_seams.clock->now()); }
    void show_countdown() override {
        m_view.show_countdown(m_settings.feed_interval - m_tick.seconds_since_feed());
    }

    Seams m_seams;
    SupervisorView& m_view;
    Settings m_settings;
    bool m_settings_unread = false;  // dog.ini exists but could not be read: not written unasked

    MessageLog m_log;
    TickClock m_tick;
    BoardLink m_board;
    ResetRecords m_records;
    MetricsRecorder m_metrics;
    ResetPath m_reset;
    FeedCycle m_cycle;
    ScheduleRunner m_schedule;
};

}  // namespace vudizoda
