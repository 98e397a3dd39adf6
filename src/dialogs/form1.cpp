#include "dialogs/form1.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dialogs/controls.h"
#include "dialogs/form2.h"
#include "dialogs/header_pictures.h"
#include "dialogs/window_rules.h"
#include "dialogs/wiring_help.h"
#include "dialogs/wiring_tests.h"
#include "lang/apply_captions.h"
#include "link/custom_seconds.h"
#include "link/feed_timing.h"

namespace vudizoda {
namespace {

constexpr const char* kIncomplete =
    "参数没设定完， 看门狗开关控制/控制方式/重启时间/重启方式 等都必须设置";

// Which feed intervals the main window offers after each reset time: two feeds must fit
// into one reset time.
constexpr IntervalOptionState on{true, true}, offered{false, true}, off{false, false};
constexpr IntervalCoupling kShortReset = {{on, off, off, off}};  // 2 and 5 minutes
constexpr IntervalCoupling k10Minutes = {{offered, on, off, off}};
constexpr IntervalCoupling k15Minutes = {{offered, on, offered, off}};
constexpr IntervalCoupling kLongReset = {{offered, offered, on, offered}};  // 30 and 45 minutes

// Custom seconds: only the intervals that feed well inside the shortest custom time are
// offered (a refused number couples the same way), the longest of them chosen.
constexpr IntervalCoupling custom_seconds_coupling() {
    constexpr int intervals[] = {60, 180, 300, 5};  // main window Option1 to Option4
    IntervalCoupling c{{}, kCustomSecondsIntervalsOff};
    int longest = -1;
    for (int i = 0; i < 4; ++i) {
        c.options[i] = feeds_well_inside(intervals[i], kCustomSecondsMin) ? offered : off;
        if (c.options[i].enabled && (longest < 0 || intervals[i] > intervals[longest]))
            longest = i;
    }
    if (longest >= 0) c.options[longest].selected = true;
    return c;
}
constexpr IntervalCoupling kCustomSeconds = custom_seconds_coupling();

}  // namespace

Form1::Form1(DialogHost& host, QWidget* parent) : QWidget(parent, Qt::Window), m_host(host) {
    setObjectName(QStringLiteral("Form1"));
    make_dialog_window(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(dialog_font());
    build_controls();
    lang::apply_design(this, lang::form1_captions());
    connect_handlers();
    Form_Load();
}

void Form1::build_controls() {
    constexpr int width = 670, left = 8, full = width - 2 * left, gap = 4;
    constexpr int half = 326, right = left + half + 8, picture = full - half - 8;
    // The help labels need their lines whatever CJK font stands in for 宋体.
    const int line = QFontMetrics(font()).lineSpacing();

    // The controls keep their design places on a page of the design size; where the screen
    // is smaller than the dialog, the page scrolls inside it.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    m_page = new QWidget;
    m_page->setObjectName(QStringLiteral("page"));
    QWidget* const page = m_page;

    int y = 4;
    Frame1 = place(new QGroupBox(page), "Frame1", left, y, 420, 48);
    Option1 = place(new QRadioButton(Frame1), "Option1", 10, 20, 126, 22);
    Option6 = place(new QRadioButton(Frame1), "Option6", 138, 20, 170, 22);
    Option5 = place(new QRadioButton(Frame1), "Option5", 310, 20, 106, 22);
    Frame3 = place(new QGroupBox(page), "Frame3", left + 428, y, full - 428, 48);
    Option3 = place(new QRadioButton(Frame3), "Option3", 12, 20, 96, 22);
    Option4 = place(new QRadioButton(Frame3), "Option4", 112, 20, 100, 22);
    y += 48 + gap;

    Frame2 = place(new QGroupBox(page), "Frame2", left, y, full, 72);
    int x = 10;
    for (QRadioButton** o : {&Option9, &Option2, &Option7, &Option8, &Option10, &Option11}) {
        *o = new QRadioButton(Frame2);
        (*o)->setGeometry(x, 20, 86, 22);
        x += 90;
    }
    Option9->setObjectName(QStringLiteral("Option9"));
    Option2->setObjectName(QStringLiteral("Option2"));
    Option7->setObjectName(QStringLiteral("Option7"));
    Option8->setObjectName(QStringLiteral("Option8"));
    Option10->setObjectName(QStringLiteral("Option10"));
    Option11->setObjectName(QStringLiteral("Option11"));
    Option14 = place(new QRadioButton(Frame2), "Option14", 10, 44, 100, 22);
    HScroll1 = place(new QScrollBar(Qt::Horizontal, Frame2), "HScroll1", 114, 47, 420, 17);
    HScroll1->setRange(8, 60);
    HScroll1->setValue(60);
    HScroll1->setFocusPolicy(Qt::StrongFocus);  // in the Tab order; the arrow keys move it
    Text21 = place(new QLineEdit(Frame2), "Text21", 542, 44, 60, 22);
    y += 72 + gap;

    Frame5 = place(new QGroupBox(page), "Frame5", left, y, half, 152);
    Command2 = place(new QPushButton(Frame5), "Command2", 12, 26, 146, 54);
    Command3 = place(new QPushButton(Frame5), "Command3", 168, 26, 146, 54);
    Command4 = place(new QPushButton(Frame5), "Command4", 12, 88, 146, 54);
    Command5 = place(new QPushButton(Frame5), "Command5", 168, 88, 146, 54);
    Image1 = place(new QLabel(page), "Image1", right, y, picture, 152);
    Image1->setScaledContents(true);
    y += 152 + gap;

    Frame7 = place(new QGroupBox(page), "Frame7", left, y, half, 0);
    // The guide's first line starts clear of the frame's top edge: a title line (every
    // language has one) decides where the inside begins.
    Frame7->setTitle(QStringLiteral(" "));
    const int pins_top = Frame7->contentsRect().top() + 3;
    const int pins_height = std::max(145 + 44, pins_top + 4 + 12 * line);
    Frame7->resize(half, pins_height);
    Label2 = place(new QLabel(Frame7), "Label2", 8, pins_top, half - 14, pins_height - pins_top - 4);
    Image2 = place(new QLabel(page), "Image2", right, y, picture, 145);
    Image2->setScaledContents(true);
    draw_pictures();
    Label3 = place(new QLabel(page), "Label3", right, y + 147, picture, pins_height - 147);
    Label3->setWordWrap(true);
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    y += pins_height + gap;

    Command1 = place(new QPushButton(page), "Command1", left, y + 6, 200, 40);
    Frame6 = place(new QGroupBox(page), "Frame6", left + 208, y, full - 208, 48);
    Option13 = place(new QRadioButton(Frame6), "Option13", 12, 20, 206, 22);
    Option12 = place(new QRadioButton(Frame6), "Option12", 222, 20, 206, 22);
    y += 48 + gap;

    const int help_height = 22 + 9 * line;
    Frame4 = place(new QGroupBox(page), "Frame4", left, y, full, help_height);
    Label1 = place(new QLabel(Frame4), "Label1", 8, 16, full - 14, help_height - 20);
    y += help_height + gap;

    for (QLabel* l : {Label1, Label2}) {
        // The help keeps its CR-only breaks as written. A plain label would draw a lone CR
        // as a blank; a selectable one lays its text out as a document, where CR breaks.
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(true);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    m_page->setFixedSize(width, y);
    scroll->setWidget(m_page);
    setFixedSize(width, y);
}

// Drawn for the screen's pixels, so they are sharp at any scale.
void Form1::draw_pictures() {
    const qreal ratio = devicePixelRatioF();
    if (!Image1->pixmap().isNull() && Image1->pixmap().devicePixelRatio() == ratio) return;
    Image1->setPixmap(pictures::motherboard_header(ratio));
    Image2->setPixmap(pictures::board_header(ratio));
}

void Form1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The page's scroll bars are controls of their own to a screen reader: they scroll the
    // dialog, and are called by its title in the language shown.
    const auto* scroll = findChild<QScrollArea*>(QStringLiteral("scroll"));
    if (event->type() == QEvent::WindowTitleChange && scroll) {
        for (QWidget* bar : {scroll->verticalScrollBar(), scroll->horizontalScrollBar()})
            bar->setAccessibleName(windowTitle());
    }
}

void Form1::setVisible(bool visible) {
    if (visible && !isVisible()) {
        // Sized and placed before the window system is asked to show it: a window manager
        // then puts its frame where asked.
        setFixedSize(fitted_size(this, m_page->size()));
        place_on_screen(this);
    }
    QWidget::setVisible(visible);
}

void Form1::showEvent(QShowEvent* event) {
    draw_pictures();
    QWidget::showEvent(event);
}

void Form1::connect_handlers() {
    using F = std::uint8_t ParamFrame::*;
    const auto field = [this](QRadioButton* o, F f, std::uint8_t v) {
        on_checked(o, this, [this, f, v] { choose(f, v); });
    };
    field(Option3, &ParamFrame::dog_switch, cmd::dog_on);
    field(Option4, &ParamFrame::dog_switch, cmd::dog_off);
    field(Option1, &ParamFrame::feed_mode, cmd::mode_usb);
    field(Option5, &ParamFrame::feed_mode, cmd::mode_hdd);
    field(Option6, &ParamFrame::feed_mode, cmd::mode_usb_hdd);
    field(Option13, &ParamFrame::reset_style, cmd::style_normal);
    field(Option12, &ParamFrame::reset_style, cmd::style_power_cut);

    const auto reset = [this](QRadioButton* o, std::uint8_t v, const IntervalCoupling& c) {
        on_checked(o, this, [this, v, &c] { choose_reset_time(v, c); });
    };
    reset(Option9, cmd::reset_2min, kShortReset);
    reset(Option2, cmd::reset_5min, kShortReset);
    reset(Option7, cmd::reset_10min, k10Minutes);
    reset(Option8, cmd::reset_15min, k15Minutes);
    reset(Option10, cmd::reset_30min, kLongReset);
    reset(Option11, cmd::reset_45min, kLongReset);
    on_checked(Option14, this, [this] { Option14_Click(); });
    connect(Text21, &QLineEdit::textChanged, this, &Form1::Text21_Change);
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form1::HScroll1_Change);

    connect(Command1, &QPushButton::clicked, this, &Form1::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form1::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &Form1::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &Form1::Command4_Click);
    connect(Command5, &QPushButton::clicked, this, &Form1::Command5_Click);
}

void Form1::Form_Load() { m_param_frame = ParamFrame{}; }

void Form1::fill_help(std::uint8_t code) {
    if (code < 1 || code > 3) return;
    if (code == 2) {
        for (QLabel* l : {Label1, Label2}) {
            QFont small = l->font();
            small.setPointSize(8);
            l->setFont(small);
        }
    }
    Label1->setText(QString::fromStdString(help::test_descriptions(code)));
    Label2->setText(QString::fromStdString(help::header_pin_guide(code)));
}

void Form1::choose(std::uint8_t ParamFrame::*field, std::uint8_t value) {
    m_param_frame.*field = value;
}

void Form1::choose_reset_time(std::uint8_t value, const IntervalCoupling& coupling) {
    m_param_frame.reset_time = value;
    emit feed_intervals_coupled(coupling);
}

void Form1::Option14_Click() {
    const CustomSeconds typed = read_custom_seconds(Text21->text().toStdString());
    switch (typed.verdict) {
        case CustomSeconds::Verdict::not_a_number:
            m_host.messages().show(kCustomSecondsNotANumber);
            break;
        case CustomSeconds::Verdict::out_of_range:
            m_host.messages().show(kCustomSecondsOutOfRange);
            break;
        case CustomSeconds::Verdict::accepted:
            m_param_frame.reset_time = reset_seconds_byte(typed.seconds);
            break;
    }
    // Also after a refused number: the main window follows the custom-seconds row regardless.
    emit feed_intervals_coupled(kCustomSeconds);
}

void Form1::Text21_Change() { Option14_Click(); }

void Form1::HScroll1_Change() {
    Text21->setText(QString::number(HScroll1->value()));  // runs Text21_Change
    if (Option14->isChecked())
        Option14_Click();
    else
        Option14->setChecked(true);  // runs Option14_Click
}

bool Form1::settings_complete() const {
    const auto any = [](std::initializer_list<QRadioButton*> group) {
        for (QRadioButton* o : group)
            if (o->isChecked()) return true;
        return false;
    };
    return any({Option3, Option4}) && any({Option1, Option5, Option6}) &&
           any({Option14, Option9, Option2, Option7, Option8, Option10, Option11}) &&
           any({Option12, Option13});
}

void Form1::Command1_Click() {
    if (!settings_complete()) {
        m_host.messages().show(kIncomplete);
        return;
    }
    // The frame as the clicks left it; the selections are not read back into it.
    send_parameters(m_param_frame, m_host.messages(), m_host.sleeper(),
                    [this](std::uint8_t b) { m_host.send_byte(b); });
}

void Form1::Command2_Click() { Form2::show_instance(m_host, parentWidget()); }

void Form1::Command3_Click() { wiring::hdd_led_test(m_host); }

void Form1::Command4_Click() { wiring::reset_test(m_host); }

void Form1::Command5_Click() { wiring::power_test(m_host); }

}  // namespace vudizoda
