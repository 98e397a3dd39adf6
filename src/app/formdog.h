#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QStringList>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/seams.h"
#include "checks/ping.h"
#include "dialogs/form1.h"
#include "log/log_files.h"
#include "schedule_core/schedule_run.h"
#include "supervisor/feed_checks.h"
#include "supervisor/periodic_jobs.h"

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSystemTrayIcon;
class QTableWidget;
class QTimer;

namespace vudizoda {

class MainSchedule;
class MessageBoxText;

// The main window: it owns the program's state, hosts the supervision tick and decides when
// the program ends. Controls keep the names the behaviour is described with.
class Formdog final : public QMainWindow, private ScheduleHost {
public:
    explicit Formdog(const Seams& seams, QWidget* parent = nullptr);
    ~Formdog() override;

    // Start-up, before the window is first shown; then the tick timer runs.
    void Form_Load(const std::string& command_line);

    // The first time, makes what only a window someone sees needs, then shows or hides.
    void setVisible(bool visible) override;

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // Tests reach the state through this one door; controls they find by object name.
    friend struct FormdogProbe;

    // Handlers
    void Timer1_Timer();
    void Option4_Click();
    void Option1_Click();
    void Option2_Click();
    void Option3_Click();
    void Check5_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Combo1_Click();
    void Picture1_MouseDown();
    void Quit_Click();
    void Command11_Click();
    void chinese_Click();
    void english_Click();
    void big5_Click();
    void Command1_Click();
    void About_Click();

    // Routines
    void load_ini();
    void save_ini_val();
    void set_lang(std::uint8_t code);
    void count_graphics_cards();
    std::uint8_t query_graphics_card_count();
    void check_process(const QString& name, std::int16_t& result);
    void test_mem();
    void test_disk_write();
    void save_hourly_log() override;
    bool save_reset_log();  // true when the local file was written
    void save_last3min_log();
    void send_byte(std::uint8_t value);
    void append_line(const QString& text);  // appends text + CR LF

    // While nobody can see the window the timer waits for the next tick that does more than
    // count, and the ticks in between are counted when it wakes; see formdog_idle.cpp.
    bool someone_watching() const;
    std::vector<PeriodicJob> tick_jobs();
    TickCounts tick_counts() const;
    int ticks_until_due() const;
    void start_tick_wait();
    void tick_wait_over();
    void cut_tick_wait();
    void count_quiet_ticks(int ticks);
    void show_tick_captions();
    void show_countdown();
    void show_clock(const LocalTime& t);
    std::string settings_path() const;

    // The single setup dialog, created hidden on first need and afresh after it was closed.
    Form1* setup_dialog();
    // A reset time chosen in the setup dialog: the feed intervals on offer and the one chosen.
    void couple_feed_intervals(const IntervalCoupling& coupling);

    void build_controls();
    void build_seen_controls();
    void build_menus();
    void connect_handlers();
    void fit_caption_rows();
    void show_schedule_area();
    void name_controls();
    void tray_set_icon();
    void choose_interval(std::int16_t seconds);
    void settings_text_changed(QLineEdit* edit);
    void set_window_width_twips(int twips);
    void append(const QString& piece);
    void append_text(const std::string& utf8) override;
    void feed();
    void feed_cycle();  // the feed, after the self-tests and the checks of the longer intervals
    void reset_sequence(const char* failed_line, const char* countdown, bool second_save);
    std::vector<FeedCheck> feed_checks();
    CheckOutcome server_probe();
    CheckOutcome graphics_probe();
    CheckOutcome process_probe();
    bool write_log(LogKind kind);
    void report_problem(const std::string& problem);
    QString now_date_time() const;

    // State
    std::int16_t feed_interval = 0;
    std::int32_t seconds_since_feed = 0;
    std::int32_t uptime_seconds = 0;
    std::uint8_t language_code = 0;
    std::uint8_t graphics_baseline = 0;
    std::uint8_t graphics_count = 0;
    EchoReply echo_reply;
    std::string server_address;

    // Controls; captions and tooltips come from the window's caption table.
    QAction* About = nullptr;
    QAction* Quit = nullptr;
    QAction* chinese = nullptr;
    QAction* big5 = nullptr;
    QAction* english = nullptr;
    QTimer* Timer1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* Command1 = nullptr;
    QCheckBox* Check3 = nullptr;
    QLineEdit* Text3 = nullptr;
    QCheckBox* Check1 = nullptr;
    QListWidget* List1 = nullptr;  // made when the window first shows, from m_graphics_entries
    QLabel* Label11 = nullptr;
    QCheckBox* Check2 = nullptr;
    QLabel* Label3 = nullptr;
    QLineEdit* Text2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command4 = nullptr;
    QLabel* Label4 = nullptr;
    QComboBox* Combo1 = nullptr;
    QLabel* Label5 = nullptr;
    MessageBoxText* Text1 = nullptr;
    QPushButton* Command3 = nullptr;
    QCheckBox* Check4 = nullptr;
    QLineEdit* Text4 = nullptr;
    QLabel* Picture1 = nullptr;
    QCheckBox* Check5 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label8 = nullptr;
    QTableWidget* MSHFlexGrid1 = nullptr;  // made when the window first shows; see MainSchedule
    QLabel* Label7 = nullptr;
    QLineEdit* Text5 = nullptr;
    QPushButton* Command11 = nullptr;
    QSystemTrayIcon* tray = nullptr;

    Seams m_seams;
    PeriodicJobs m_jobs;              // what the tick runs, and so what the idle wait wakes for
    std::vector<FeedCheck> m_checks;  // the checks of the longer feed intervals
    class Host;                       // what the dialogs see of this window
    std::unique_ptr<Host> m_host;
    QPointer<Form1> m_setup;
    int m_wait_ticks = 1;           // ticks the running wait of Timer1 stands for
    long long m_wait_start_ms = 0;  // when it began, on the steady clock
    long long m_wait_due_ms = 0;    // when it runs out
    int m_shown_countdown = -1;     // what Label2 and Label11 show, to set them only on change
    int m_shown_second = -1;
    std::unique_ptr<MainSchedule> m_schedule;  // task.txt, the grid and Text5, the runs
    QStringList m_graphics_entries;            // what List1 shows
    bool m_seen = false;                       // the window has been shown at least once
    std::vector<std::string> m_port_entries;
    std::uint8_t m_last_graphics_query = 0;
    bool m_ping_hint_shown = false;
};

}  // namespace vudizoda
