#include "app/formdog.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "app/conf_dialog.h"
#include "app/message_box_text.h"
#include "base/ansi_text.h"
#include "base/files.h"
#include "cli/autostart.h"
#include "dialogs/aboutbox.h"
#include "dialogs/controls.h"
#include "dialogs/dialog_host.h"
#include "dialogs/dog_icon.h"
#include "dialogs/window_rules.h"
#include "host/start_up.h"
#include "lang/apply_captions.h"
#include "lang/caption_table.h"
#include "lang/language_switch.h"
#include "schedule/main_schedule.h"
#include "schedule/schedule_grid.h"
#include "supervisor/check_table.h"
#include "supervisor/settings_conf.h"

namespace vudizoda {
namespace {

constexpr int kClientHeightTwips = 5700;
constexpr int kWideTwips = 17655;
constexpr int kNarrowTwips = 9350;

constexpr int px(int twips) { return twips / 15; }

constexpr int kScheduleLeft = px(9240) + 8;  // the schedule's column, seen while wide
constexpr int kMargin = 8;                   // between the window's edge and its controls

// The longest value each box is meant for, shown whole: a full IPv4 address, a process name as
// long as the kernel keeps one (longer ones scroll), a folder on a server (longer ones scroll).
const QString kLongestAddress = QStringLiteral("255.255.255.255");
const QString kLongestProcessName = QStringLiteral("systemd-journal");
const QString kShortestFolder = QStringLiteral("\\\\SERVER\\log");

// The width at which a box shows this text whole: its size hint is counted for 17 'x'.
int box_width_for(const QLineEdit* box, const QString& text) {
    const QFontMetrics metrics(box->font());
    return box->sizeHint().width() - 17 * metrics.horizontalAdvance(QLatin1Char('x')) +
           metrics.horizontalAdvance(text) + 1;  // and the cursor after the last character
}

}  // namespace

class Formdog::Host final : public DialogHost {
public:
    explicit Host(Formdog& form) : m_form(form) {}
    std::uint8_t language_code() const override {
        return m_form.m_supervisor.settings().language_code;
    }
    void save_ini_val() override { m_form.save_ini_val(); }
    void send_byte(std::uint8_t value) override { m_form.m_supervisor.send_byte(value); }
    Messages& messages() override { return *m_form.m_seams.messages; }
    Sleeper& sleeper() override { return *m_form.m_seams.sleeper; }
    const Clock& clock() const override { return *m_form.m_seams.clock; }
    ProgramEnder& ender() override { return *m_form.m_seams.ender; }

private:
    Formdog& m_form;
};

Formdog::Formdog(const Seams& seams, QWidget* parent)
    : QMainWindow(parent),
      m_seams(seams),
      m_tick(this, "Timer1"),
      m_supervisor(seams, static_cast<SupervisorView&>(*this), m_tick),
      m_host(std::make_unique<Host>(*this)) {
    setObjectName(QStringLiteral("Formdog"));
    setWindowIcon(make_dog_icon());
    build_menus();
    build_controls();
    lang::apply_design(this, lang::formdog_captions());
    // Its size is the design's, or what the screen holds: a maximised window would only show
    // empty room beside the controls.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint);
    fit_window();  // the width; the height waits for the first showing
    connect_handlers();
    m_schedule = std::make_unique<MainSchedule>(Text5, m_supervisor.schedule());
}

void Formdog::setVisible(bool visible) {
    if (visible && !m_seen) {
        // Made before the window shows, so they show with it on the first frame.
        m_seen = true;
        if (!m_tray_tip.isNull()) tray->setToolTip(m_tray_tip);
        build_seen_controls();
        fit_caption_rows();
        fit_window();
    }
    QMainWindow::setVisible(visible);
}

Formdog::~Formdog() = default;

void Formdog::build_menus() {
    const auto menu = [this](const char* name) {
        QMenu* m = menuBar()->addMenu(QString());
        m->setObjectName(QString::fromLatin1(name));
        return m;
    };
    const auto item = [](QMenu* m, const char* name) {
        QAction* a = m->addAction(QString());
        a->setObjectName(QString::fromLatin1(name));
        return a;
    };
    // The item the keyboard is on is highlighted also while no menu is open (Alt and the
    // arrows), where the style would show nothing.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar::item:selected { background: palette(highlight); color: "
                       "palette(highlighted-text); }"));
    QMenu* file = menu("File");
    About = item(file, "About");
    Quit = item(file, "Quit");
    QMenu* language = menu("Language");
    chinese = item(language, "chinese");
    big5 = item(language, "big5");
    english = item(language, "english");
}

void Formdog::build_controls() {
    // The controls keep their design places on a client of the design size; where the screen
    // is smaller than the window, the client scrolls inside it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* c = new QWidget;
    c->setObjectName(QStringLiteral("client"));
    c->setMinimumSize(0, px(kClientHeightTwips));
    scroll->setWidget(c);
    setCentralWidget(scroll);
    m_client = c;

    Timer1 = m_tick.timer();

    // Left: interval, countdown, checks, port row.
    Frame1 = place(new QGroupBox(c), "Frame1", 8, 4, 290, 48);
    Option4 = place(new QRadioButton(Frame1), "Option4", 8, 20, 64, 22);
    Option1 = place(new QRadioButton(Frame1), "Option1", 76, 20, 70, 22);
    Option2 = place(new QRadioButton(Frame1), "Option2", 148, 20, 70, 22);
    Option3 = place(new QRadioButton(Frame1), "Option3", 218, 20, 70, 22);

    Label6 = place(new QLabel(c), "Label6", 8, 54, 290, 34);
    Label6->setWordWrap(true);
    Label1 = place(new QLabel(c), "Label1", 8, 98, 80, 30);
    Label2 = place(new QLabel(c), "Label2", 92, 90, 140, 44);
    QFont big(QStringLiteral("黑体"));
    big.setFamilies(
        {QStringLiteral("黑体"), QStringLiteral("SimHei"), QStringLiteral("WenQuanYi Micro Hei")});
    big.setPointSize(22);
    big.setBold(true);
    Label2->setFont(big);

    Check3 = place(new QCheckBox(c), "Check3", 8, 138, 120, 22);
    Text3 = place(new QLineEdit(c), "Text3", 130, 138, 168, 22);
    Check1 = place(new QCheckBox(c), "Check1", 8, 164, 290, 22);
    Label11 = place(new QLabel(c), "Label11", 8, 248, 290, 18);
    Check2 = place(new QCheckBox(c), "Check2", 8, 268, 290, 22);
    Label3 = place(new QLabel(c), "Label3", 8, 294, 72, 22);
    Text2 = place(new QLineEdit(c), "Text2", 80, 294, 218, 22);
    Command2 = place(new QPushButton(c), "Command2", 8, 322, 142, 26);
    Command1 = place(new QPushButton(c), "Command1", 156, 322, 142, 26);
    Command4 = place(new QPushButton(c), "Command4", 8, 352, 142, 24);
    Label4 = place(new QLabel(c), "Label4", 156, 352, 40, 24);
    Combo1 = place(new QComboBox(c), "Combo1", 196, 352, 102, 24);
    Label4->setBuddy(Combo1);

    // Middle: message box, log buttons, schedule switch.
    Label5 = place(new QLabel(c), "Label5", 310, 6, 120, 20);
    Check5 = place(new QCheckBox(c), "Check5", px(7920), 8, px(255), px(255));
    Label9 = place(new QLabel(c), "Label9", px(7920) + 20, 6, 70, 20);
    Text1 = place(new MessageBoxText(c), "Text1", 310, 28, 302, 290);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSize(9);
    Text1->setFont(verdana);
    Command3 = place(new QPushButton(c), "Command3", 310, 322, 90, 26);
    Command12 = place(new QPushButton(c), "Command12", 404, 322, 172, 26);
    Picture1 = place(new QLabel(c), "Picture1", 580, 320, 32, 32);
    // One dog for the window, the picture and the tray: the pixmaps are shared.
    Picture1->setPixmap(windowIcon().pixmap(32, 32));
    tray = new QSystemTrayIcon(windowIcon(), this);  // shown by tray_set_icon
    tray->setObjectName(QStringLiteral("tray"));
    Check4 = place(new QCheckBox(c), "Check4", 310, 352, 124, 24);
    Text4 = place(new QLineEdit(c), "Text4", 436, 352, 176, 24);

    // Right: the schedule, visible only while the window is wide.
    const int right = kScheduleLeft;
    Label8 = place(new QLabel(c), "Label8", right, 6, 533, 34);
    Label8->setWordWrap(true);
    Label7 = place(new QLabel(c), "Label7", right, 346, 80, 24);
    Text5 = place(new QLineEdit(c), "Text5", right + 84, 346, 80, 24);
    Command11 = place(new QPushButton(c), "Command11", right + 176, 346, 80, 26);
}

// A program nobody looks at (one with no screen at all) only keeps the state these controls
// show: the list and the grid are made, filled from that state, when the window first shows.
// They take their old places in the tab order.
void Formdog::build_seen_controls() {
    QWidget* c = m_client;
    List1 = place(new QListWidget(c), "List1", 8, 188, 290, 56);
    show_graphics(m_supervisor.graphics_entries());
    setTabOrder(Check1, List1);

    MSHFlexGrid1 =
        place(new QTableWidget(2, 2, c), "MSHFlexGrid1", kScheduleLeft, 42, px(7995), px(4455));
    style_schedule_grid(MSHFlexGrid1);
    apply_format_string(MSHFlexGrid1, kScheduleFormat);
    // Every slot with its headers shows without scrolling: the grid grows where the font
    // needs it, the row under it moves down, and the window's height follows.
    MSHFlexGrid1->resize(MSHFlexGrid1->size().expandedTo(schedule_grid_size(MSHFlexGrid1)));
    const int below = std::max(Label7->y(), MSHFlexGrid1->geometry().bottom() + 1 + 4);
    for (QWidget* w : {static_cast<QWidget*>(Label7), static_cast<QWidget*>(Text5),
                       static_cast<QWidget*>(Command11)})
        w->move(w->x(), below);
    c->setMinimumHeight(std::max(c->minimumHeight(), Command11->geometry().bottom() + 1 + 4));
    m_schedule->show_on(MSHFlexGrid1);
    // Where the window scrolls, the arrow keys' current cell stays in view.
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this, [this] {
        if (MSHFlexGrid1->hasFocus())
            static_cast<QScrollArea*>(centralWidget())->ensureWidgetVisible(MSHFlexGrid1);
    });
    setTabOrder(Text4, MSHFlexGrid1);
    show_schedule_area();
    name_controls();
}

// A box, list or grid is called by the caption that stands beside it, in the language shown.
void Formdog::name_controls() {
    const std::pair<QWidget*, QString> names[] = {
        {Text3, Check3->text()}, {Text2, Label3->text()},        {Text4, Check4->text()},
        {Text5, Label7->text()}, {Check5, Label9->text()},       {Text1, Label5->text()},
        {List1, Check1->text()}, {MSHFlexGrid1, Label8->text()}, {Combo1, Label4->text()},
    };
    for (const auto& [control, caption] : names)
        if (control) control->setAccessibleName(caption);
    // A scroll bar is a control of its own to a screen reader.
    for (QWidget* bar : {Text1->verticalScrollBar(), Text1->horizontalScrollBar()})
        bar->setAccessibleName(Label5->text());
    const auto* scroll = static_cast<QScrollArea*>(centralWidget());
    for (QWidget* bar : {scroll->verticalScrollBar(), scroll->horizontalScrollBar()})
        bar->setAccessibleName(windowTitle());
    if (List1)
        for (QWidget* bar : {List1->verticalScrollBar(), List1->horizontalScrollBar()})
            bar->setAccessibleName(Check1->text());
}

// The schedule area lies beyond the narrow window's edge: hidden then, so that neither Tab nor
// a screen reader reaches controls nobody can see.
void Formdog::show_schedule_area() {
    const bool wide = Check5->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Label8), static_cast<QWidget*>(Label7),
                       static_cast<QWidget*>(Text5), static_cast<QWidget*>(Command11),
                       static_cast<QWidget*>(MSHFlexGrid1)})
        if (w) w->setVisible(wide);
}

void Formdog::fit_caption_rows() {
    // Measuring a caption loads the fonts of its script, for Chinese a large one: a window
    // nobody has seen leaves that to its first showing.
    if (!m_seen) return;
    // A caption and its text box share a row: the caption takes the room its text needs in
    // the current language, the box the rest. Where a box would be too narrow for its longest
    // value, the left column takes the room from the message box beside it.
    constexpr int kGap = 4;
    constexpr int kLeftRight = 298, kMiddleLeft = 310, kMiddleRight = 612;
    const auto row_width = [](QWidget* caption, const QLineEdit* box, const QString& longest) {
        return caption->sizeHint().width() + kGap + box_width_for(box, longest);
    };
    const int left_right =
        std::max({kLeftRight, kMargin + row_width(Check3, Text3, kLongestAddress),
                  kMargin + row_width(Label3, Text2, kLongestProcessName)});
    const int middle_left = kMiddleLeft + left_right - kLeftRight;
    for (QWidget* w : {static_cast<QWidget*>(Label5), static_cast<QWidget*>(Command3),
                       static_cast<QWidget*>(Check4)})
        w->move(middle_left, w->y());
    Command12->setGeometry(Command3->geometry().right() + 1 + kGap, Command12->y(),
                           Picture1->x() - kGap - (Command3->geometry().right() + 1 + kGap),
                           Command12->height());
    Text1->setGeometry(middle_left, Text1->y(), kMiddleRight - middle_left, Text1->height());

    const auto fit = [](QWidget* caption, QLineEdit* box, int right, const QString& longest) {
        const QRect r = caption->geometry();
        const int room = right - r.x() - kGap;
        const int width = std::min(caption->sizeHint().width(), room - box_width_for(box, longest));
        caption->setGeometry(r.x(), r.y(), width, r.height());
        box->setGeometry(r.x() + width + kGap, box->y(), room - width, box->height());
    };
    fit(Check3, Text3, left_right, kLongestAddress);
    fit(Label3, Text2, left_right, kLongestProcessName);
    fit(Check4, Text4, kMiddleRight, kShortestFolder);
}

void Formdog::connect_handlers() {
    m_tick.on_timeout([this] { Timer1_Timer(); });
    on_checked(Option4, this, [this] { Option4_Click(); });
    on_checked(Option1, this, [this] { Option1_Click(); });
    on_checked(Option2, this, [this] { Option2_Click(); });
    on_checked(Option3, this, [this] { Option3_Click(); });
    // Check boxes act on their state whichever way it changed.
    for (QCheckBox* box : {Check1, Check2, Check3, Check4})
        connect(box, &QCheckBox::toggled, this, &Formdog::save_ini_val);
    connect(Check5, &QCheckBox::toggled, this, &Formdog::Check5_Click);
    for (QLineEdit* edit : {Text2, Text3, Text4})
        connect(edit, &QLineEdit::textChanged, this, [this, edit] { settings_text_changed(edit); });
    connect(Command3, &QPushButton::clicked, this, &Formdog::Command3_Click);
    connect(Command2, &QPushButton::clicked, this, &Formdog::Command2_Click);
    connect(Command4, &QPushButton::clicked, this, &Formdog::Command4_Click);
    connect(Command11, &QPushButton::clicked, this, &Formdog::Command11_Click);
    connect(Command12, &QPushButton::clicked, this, &Formdog::Command12_Click);
    connect(Combo1, &QComboBox::activated, this, &Formdog::Combo1_Click);
    connect(Quit, &QAction::triggered, this, &Formdog::Quit_Click);
    connect(About, &QAction::triggered, this, &Formdog::About_Click);
    connect(Command1, &QPushButton::clicked, this, &Formdog::Command1_Click);
    connect(chinese, &QAction::triggered, this, &Formdog::chinese_Click);
    connect(english, &QAction::triggered, this, &Formdog::english_Click);
    connect(big5, &QAction::triggered, this, &Formdog::big5_Click);
}

void Formdog::Form_Load(const std::string& command_line) {
    load_ini();
    set_lang(m_supervisor.settings().language_code);
    tray_set_icon();
    start_supervisor(m_supervisor, m_seams, command_line);
}

void Formdog::save_ini_val() {
    Settings s = m_supervisor.settings();  // the feed interval and the language are its own
    s.graphics_check = Check1->isChecked() ? 1 : 0;
    s.process_check = Check2->isChecked() ? 1 : 0;
    s.process_name = Text2->text().toStdString();
    s.server_check = Check3->isChecked() ? 1 : 0;
    s.server_address = Text3->text().toStdString();
    s.sync_check = Check4->isChecked() ? 1 : 0;
    s.sync_folder = Text4->text().toStdString();
    s.schedule_check = Check5->isChecked() ? 1 : 0;
    m_supervisor.save_settings(s);
}

void Formdog::load_ini() {
    m_supervisor.load_settings();
    const Settings& s = m_supervisor.settings();
    {
        // Every record is in hand, so the controls are set quietly and saved once below.
        const QSignalBlocker b1(Check1), b2(Check2), b3(Check3), b4(Check4), b5(Check5);
        const QSignalBlocker t2(Text2), t3(Text3), t4(Text4);
        const QSignalBlocker o1(Option1), o2(Option2), o3(Option3), o4(Option4);
        Check1->setChecked(s.graphics_check == 1);
        Check2->setChecked(s.process_check == 1);
        Text2->setText(QString::fromStdString(s.process_name));
        Check3->setChecked(s.server_check == 1);
        Text3->setText(QString::fromStdString(s.server_address));
        Check4->setChecked(s.sync_check == 1);
        Text4->setText(QString::fromStdString(s.sync_folder));
        Check5->setChecked(s.schedule_check == 1);
        // The supervisor has chosen the interval dog.ini names; its option shows it.
        switch (known_feed_interval(s.feed_interval)) {
            case 5:
                Option4->setChecked(true);
                break;
            case 180:
                Option2->setChecked(true);
                break;
            case 300:
                Option3->setChecked(true);
                break;
            default:
                Option1->setChecked(true);
                break;
        }
    }
    Check5_Click();
}

void Formdog::set_lang(std::uint8_t code) {
    m_supervisor.set_language(code);
    // Codes outside 1..3 keep every caption as it is; the code is saved all the same.
    if (code >= 1 && code <= 3) {
        lang::switch_captions(this, m_setup, code);
        if (m_conf_dialog) m_conf_dialog->set_language(code);
        fit_caption_rows();
    }
    name_controls();
    save_ini_val();
}

void Formdog::chinese_Click() { set_lang(1); }
void Formdog::english_Click() { set_lang(2); }
void Formdog::big5_Click() { set_lang(3); }

Form1* Formdog::setup_dialog() {
    if (!m_setup) {
        // Made on first need; a language chosen before then is put on it here.
        m_setup = new Form1(*m_host, this);
        lang::switch_setup_captions(m_setup, m_supervisor.settings().language_code);
        connect(m_setup, &Form1::feed_intervals_coupled, this, &Formdog::couple_feed_intervals);
    }
    return m_setup;
}

void Formdog::couple_feed_intervals(const IntervalCoupling& coupling) {
    QRadioButton* const options[] = {Option1, Option2, Option3, Option4};
    bool turned_off = false;
    for (std::size_t i = 0; i < coupling.options.size(); ++i) {
        const IntervalOptionState& state = coupling.options[i];
        // Only a newly chosen interval restarts the countdown and saves, as a user's choice.
        if (state.selected) options[i]->setChecked(true);  // runs its OptionN_Click on change
        turned_off = turned_off || (options[i]->isEnabledTo(this) && !state.enabled);
        options[i]->setEnabled(state.enabled);
    }
    // Said once, when choices go off, not at every keystroke in the seconds box.
    if (turned_off && !coupling.why_off.empty())
        m_supervisor.append_line(std::string(coupling.why_off));
}

void Formdog::Command1_Click() {
    save_ini_val();
    set_lang(m_supervisor.settings().language_code);
    Form1* dialog = setup_dialog();
    // Codes without a language leave the help empty.
    dialog->fill_help(m_supervisor.settings().language_code);
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
}

void Formdog::About_Click() { aboutbox::show_instance(*m_host, this); }

void Formdog::Command12_Click() {
    if (!m_conf_dialog) {
        m_conf_dialog = new ConfDialog(*m_host, join_path(m_seams.program_folder, kConfFileName),
                                       [this] { m_supervisor.reload_settings(); },
                                       [this] { return m_supervisor.settings(); }, this);
        place_on_screen(m_conf_dialog);
    }
    m_conf_dialog->show();
    m_conf_dialog->raise();
    m_conf_dialog->activateWindow();
}

void Formdog::Option4_Click() { m_supervisor.choose_interval(5); }
void Formdog::Option1_Click() { m_supervisor.choose_interval(60); }
void Formdog::Option2_Click() { m_supervisor.choose_interval(180); }
void Formdog::Option3_Click() { m_supervisor.choose_interval(300); }

void Formdog::settings_text_changed(QLineEdit* edit) {
    // A record holds at most 254 bytes of 8-bit text: cut at a character, never mid-way.
    const std::string text = edit->text().toStdString();
    const std::string fitted = fit_ansi(text, kMaxTextBytes);
    if (fitted.size() != text.size()) {
        edit->setText(QString::fromStdString(fitted));  // runs this handler again, which saves
        return;
    }
    save_ini_val();
}

void Formdog::fit_window() {
    const bool wide = Check5->isChecked();
    const QMargins frame = frame_margins(this);
    // The stated widths are the outer ones.
    int width = px(wide ? kWideTwips : kNarrowTwips) - frame.left() - frame.right();
    // Wide, the schedule grid shows whole even where the font made it grow.
    if (wide && MSHFlexGrid1)
        width = std::max(width, MSHFlexGrid1->geometry().right() + 1 + kMargin);
    m_client->setFixedSize(width, m_client->minimumHeight());
    if (!m_seen) {
        setFixedWidth(width);
        return;
    }
    // The menu bar's captions decide its height; measuring them loads a font.
    setFixedSize(fitted_size(this, {width, menuBar()->sizeHint().height() + m_client->height()}));
    if (isVisible()) place_on_screen(this);  // grown wide at the screen's edge, say
}

void Formdog::Check5_Click() {
    m_supervisor.cut_tick_wait();
    save_ini_val();
    fit_window();
    show_schedule_area();
}

void Formdog::Command2_Click() { start_at_logon(m_seams.program_folder, *m_seams.messages); }

void Formdog::Command11_Click() { m_schedule->edit(this); }

void Formdog::Command3_Click() { m_supervisor.save_hourly_log(); }

void Formdog::Command4_Click() { m_supervisor.scan_ports(); }

void Formdog::Combo1_Click() { m_supervisor.choose_port(Combo1->currentText().toStdString()); }

void Formdog::tray_set_icon() {
    connect(tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason r) {
        if (r == QSystemTrayIcon::Trigger) Picture1_MouseDown();
    });
    // Where no tray exists there is no icon, and the window minimises normally.
    if (QSystemTrayIcon::isSystemTrayAvailable()) tray->show();
}

void Formdog::Picture1_MouseDown() {
    show();
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    raise();
    activateWindow();
}

void Formdog::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Restored from minimised: the counts, captions and message box catch up at once.
    if (event->type() == QEvent::WindowStateChange && !isMinimized() && isVisible()) {
        someone_looks();
        Text1->show_pending();
    }
    // Hide to the tray only where there is one; otherwise the window could not be reached.
    if (event->type() == QEvent::WindowStateChange && isMinimized() &&
        QSystemTrayIcon::isSystemTrayAvailable() && tray && tray->isVisible())
        QTimer::singleShot(0, this, &QWidget::hide);
}

void Formdog::showEvent(QShowEvent* event) {
    // The frame is known only once the window shows; the stated widths are the outer ones.
    fit_window();
    QMainWindow::showEvent(event);
    someone_looks();
}

void Formdog::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // A window manager frames the window only after it first shows, and moves it doing so:
    // from then on the outer width is known, and the window is as wide as after any resize.
    // Moved to another screen, it fits that one.
    if (isVisible()) fit_window();
}

void Formdog::Quit_Click() { m_seams.ender->end_program(0); }

void Formdog::closeEvent(QCloseEvent* event) {
    event->accept();
    m_seams.ender->end_program(0);
}

}  // namespace vudizoda
