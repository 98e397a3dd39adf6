#pragma once

#include <QWidget>
#include <array>
#include <cstdint>
#include <string_view>

#include "dialogs/dialog_host.h"
#include "link/param_frame.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollBar;

namespace vudizoda {

// One of the main window's feed-interval options after a reset-time choice.
struct IntervalOptionState {
    bool selected = false;
    bool enabled = true;
    bool operator==(const IntervalOptionState&) const = default;
};
// The main window's Option1 (60 s), Option2 (180 s), Option3 (300 s), Option4 (5 s), in the
// order they are to be set, each selected first and then enabled or disabled; and, where the
// reset time rules intervals out, the message-box line that says why.
struct IntervalCoupling {
    std::array<IntervalOptionState, 4> options;
    std::string_view why_off{};  // said in the box when the coupling turns intervals off
    bool operator==(const IntervalCoupling&) const = default;
};

// The message-box line for a custom reset time of seconds. The health checks run only before
// the feeds of the longer intervals, so it says they are off too.
inline constexpr std::string_view kCustomSecondsIntervalsOff =
    "重启时间8-60秒只能5秒喂狗，1分钟及以上的间隔会在喂狗前重启电脑，健康检查因此不运行/"
    "Reset time 8-60 sec: 5 sec feeding only, 1 min and longer would reset the PC before each "
    "feed; so the health checks (memory, disk, server, graphics, process) do not run";

// The setup dialog: the user picks the board's four parameters and sends them, tests the
// wires, opens the feed test. Modeless; the main window keeps a single one and it is gone
// once closed.
class Form1 final : public QWidget {
    Q_OBJECT
public:
    explicit Form1(DialogHost& host, QWidget* parent = nullptr);

    // The frame as the option clicks have left it; reset to the default on every creation.
    const ParamFrame& param_frame() const { return m_param_frame; }

    // The test descriptions and header pin guide for the code; other codes leave them alone.
    void fill_help(std::uint8_t code);

    // The first showing sizes the dialog to the screen and places it on its parent's screen.
    void setVisible(bool visible) override;

    // Handlers, public so the main window's tests and end-to-end drivers can press them.
    void Option14_Click();
    void Text21_Change();
    void HScroll1_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();

signals:
    // A reset-time choice: the feed intervals the main window is to offer and select.
    void feed_intervals_coupled(const vudizoda::IntervalCoupling& states);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void build_controls();
    void draw_pictures();
    void connect_handlers();
    void Form_Load();

    void choose(std::uint8_t ParamFrame::*field, std::uint8_t value);
    void choose_reset_time(std::uint8_t value, const IntervalCoupling& coupling);
    bool settings_complete() const;

    DialogHost& m_host;
    ParamFrame m_param_frame;
    QWidget* m_page = nullptr;  // the controls' own area, scrolled where the screen is small

    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option6 = nullptr;
    QRadioButton* Option5 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option9 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option7 = nullptr;
    QRadioButton* Option8 = nullptr;
    QRadioButton* Option10 = nullptr;
    QRadioButton* Option11 = nullptr;
    QRadioButton* Option14 = nullptr;
    QScrollBar* HScroll1 = nullptr;
    QLineEdit* Text21 = nullptr;
    QGroupBox* Frame6 = nullptr;
    QRadioButton* Option13 = nullptr;
    QRadioButton* Option12 = nullptr;
    QPushButton* Command1 = nullptr;
    QGroupBox* Frame5 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command4 = nullptr;
    QPushButton* Command5 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* Frame7 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* Image2 = nullptr;
    QLabel* Label3 = nullptr;
};

}  // namespace vudizoda
