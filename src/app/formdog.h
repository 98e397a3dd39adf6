#pragma once

#include <QMainWindow>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dialogs/form1.h"
#include "host/qt_tick_timer.h"
#include "supervisor/seams.h"
#include "supervisor/supervisor.h"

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

class ConfDialog;
class MainSchedule;
class MessageBoxText;

// The main window: the supervisor's view. Each handler turns what the user did into a call on
// the supervisor; the controls show its state and keep the names the behaviour is described
// with.
class Formdog final : public QMainWindow, private SupervisorView {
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
    void Timer1_Timer();  // the tick timer ran out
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
    void Command12_Click();

    // Routines
    void load_ini();
    void save_ini_val();
    void set_lang(std::uint8_t code);

    // SupervisorView
    void message_appended(const std::string& piece) override;
    void message_replaced(const std::string& text) override;
    void paint_now() override;
    bool watched() const override;
    void show_clock(const LocalTime& now) override;
    void show_countdown(int seconds_left) override;
    void show_graphics(const std::vector<std::string>& entries) override;
    void show_ports(const std::vector<std::string>& entries, const std::string& chosen) override;
    void show_last_reset(const std::string& line) override;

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
    void settings_text_changed(QLineEdit* edit);
    // The design size (narrow or wide) where the screen holds it; else the screen's room.
    void fit_window();
    void someone_looks();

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
    QListWidget* List1 = nullptr;  // made when the window first shows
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
    QPushButton* Command12 = nullptr;  // vudizoda.conf's settings
    QPointer<ConfDialog> m_conf_dialog;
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
    QWidget* m_client = nullptr;  // the controls' own area, scrolled where the screen is small

    Seams m_seams;
    QtTickTimer m_tick;  // Timer1
    Supervisor m_supervisor;
    class Host;  // what the dialogs see of this window
    std::unique_ptr<Host> m_host;
    QPointer<Form1> m_setup;
    int m_shown_countdown = -1;  // what Label2 and Label11 show, to set them only on change
    int m_shown_second = -1;
    std::unique_ptr<MainSchedule> m_schedule;  // the grid and Text5, following the runs
    bool m_seen = false;                       // the window has been shown at least once
    QString m_tray_tip;  // the tray's own tip, while it tells why the PC was last reset
};

}  // namespace vudizoda
