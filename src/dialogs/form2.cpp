#include "dialogs/form2.h"

#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <algorithm>
#include <array>

#include "dialogs/controls.h"
#include "dialogs/window_rules.h"
#include "lang/apply_captions.h"
#include "link/command_bytes.h"
#include "log/log_text.h"

namespace vudizoda {

// The send log. Its text is kept as written; the view shows it the way a Windows text box
// does, where only CR LF breaks a line and a lone LF or CR shows nothing.
class CrLfLogView final : public QPlainTextEdit {
public:
    explicit CrLfLogView(QWidget* parent) : QPlainTextEdit(parent) {
        setReadOnly(true);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    const QString& text() const { return m_text; }
    void set_text(const QString& text) {
        m_text = text;
        QString shown;
        shown.reserve(text.size());
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (text[i] == QLatin1Char('\r') && i + 1 < text.size() &&
                text[i + 1] == QLatin1Char('\n')) {
                shown += QLatin1Char('\n');
                ++i;
            } else if (text[i] != QLatin1Char('\r') && text[i] != QLatin1Char('\n')) {
                shown += text[i];
            }
        }
        setPlainText(shown);
    }

private:
    QString m_text;
};

namespace {

constexpr const char* kLfCr = "\n\r";

struct LogTexts {
    const char* heading;
    const char* tick;
    const char* sending;
    const char* success;
};
// Codes 1, 2, 3; the blanks belong to the texts.
constexpr std::array<LogTexts, 3> kLogTexts = {{
    {"发送日志:", "  秒过去... ", "发出喂狗指令......... ", "观察狗灯有急闪，表示喂狗成功 "},
    {"send log:", "  Second in the past... ", "send the feed dog command...",
     "Watch the dog's led and show the dog's success "},
    {"發送日誌:", "  秒過去... ", "發出餵狗指令... ", "觀察狗燈有急閃，表示餵狗成功 "},
}};

QPointer<Form2>& instance() {
    static QPointer<Form2> open;
    return open;
}

}  // namespace

Form2* Form2::show_instance(DialogHost& host, QWidget* parent) {
    QPointer<Form2>& open = instance();
    if (!open) {
        open = new Form2(host, parent);
        place_on_screen(open);
    }
    open->show();
    open->raise();
    open->activateWindow();
    return open;
}

Form2::Form2(DialogHost& host, QWidget* parent) : QWidget(parent, Qt::Window), m_host(host) {
    setObjectName(QStringLiteral("Form2"));
    // Closing by Escape is closing: the timer goes with the dialog, so automatic feeding ends.
    make_dialog_window(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFont(dialog_font());
    build_controls();
    lang::apply_design(this, lang::form2_captions());
    Option2->setChecked(true);
    on_checked(Option2, this, [this] { Option2_Click(); });
    on_checked(Option3, this, [this] { Option3_Click(); });
    on_checked(Option4, this, [this] { Option4_Click(); });
    on_checked(Option5, this, [this] { Option5_Click(); });
    connect(Command1, &QPushButton::clicked, this, &Form2::Command1_Click);
    connect(Command2, &QPushButton::clicked, this, &Form2::Command2_Click);
    connect(Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    Form_Load();
}

void Form2::build_controls() {
    Command1 = place(new QPushButton(this), "Command1", 12, 12, 128, 34);
    Command2 = place(new QPushButton(this), "Command2", 12, 52, 128, 34);
    Frame1 = place(new QGroupBox(this), "Frame1", 150, 6, 278, 80);
    Option2 = place(new QRadioButton(Frame1), "Option2", 12, 22, 126, 22);
    Option3 = place(new QRadioButton(Frame1), "Option3", 142, 22, 126, 22);
    Option4 = place(new QRadioButton(Frame1), "Option4", 12, 50, 126, 22);
    Option5 = place(new QRadioButton(Frame1), "Option5", 142, 50, 126, 22);
    Text1 = place(new CrLfLogView(this), "Text1", 12, 94, 416, 250);
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setSingleShot(true);  // each tick arms the next
    setFixedSize(440, 356);
}

void Form2::Form_Load() {
    choose_interval(10000);
    set_language();
    Text1->viewport()->repaint();
}

void Form2::set_language() {
    const std::uint8_t code = m_host.language_code();
    // The log's scroll bar is a control of its own to a screen reader: it takes the log's name.
    const auto name_scroll_bars = [this] {
        for (QWidget* bar : {Text1->verticalScrollBar(), Text1->horizontalScrollBar()})
            bar->setAccessibleName(Text1->accessibleName());
    };
    name_scroll_bars();
    if (code < 1 || code > 3) return;
    lang::apply_language(this, lang::form2_captions(), code);
    name_scroll_bars();
    const LogTexts& t = kLogTexts[code - 1];
    tick_text = QString::fromUtf8(t.tick);
    sending_text = QString::fromUtf8(t.sending);
    success_text = QString::fromUtf8(t.success);
    Text1->set_text(QString::fromUtf8(t.heading) + now_text() + kLfCr + kLfCr);
}

const QString& Form2::log_text() const { return Text1->text(); }

QString Form2::now_text() const {
    return QString::fromStdString(date_time_text(m_host.clock().now()));
}

void Form2::put_in_front(const QString& line) {
    Text1->set_text(line + Text1->text());
    // Painted at once: the send that follows blocks the event loop for two seconds.
    Text1->viewport()->repaint();
}

void Form2::choose_interval(int ms) {
    m_interval_ms = ms;
    if (Timer1->isActive())
        Timer1->start(ms);  // a running timer counts the new interval from now
    else
        Timer1->setInterval(ms);
}

void Form2::Option2_Click() { choose_interval(10000); }
void Form2::Option3_Click() { choose_interval(15000); }
void Form2::Option4_Click() { choose_interval(30000); }
void Form2::Option5_Click() { choose_interval(60000); }

void Form2::feed_once() {
    put_in_front(sending_text + now_text() + kLfCr + kLfCr);
    m_host.send_byte(cmd::feed);
    put_in_front(kLfCr + success_text + now_text() + kLfCr + kLfCr + kLfCr);
}

void Form2::Command1_Click() {
    Timer1->stop();  // a manual feed also ends automatic feeding
    feed_once();
}

void Form2::Command2_Click() {
    feed_once();
    if (!Timer1->isActive()) Timer1->start(m_interval_ms);  // running already: left running
}

void Form2::Timer1_Timer() {
    // The next tick is due one interval after this one: the feed's two seconds come out of
    // the wait, not on top of it.
    const long long due = m_host.clock().steady_ms() + m_interval_ms;
    put_in_front(QString::number(m_interval_ms / 1000) + tick_text + now_text() + kLfCr + kLfCr);
    feed_once();
    Timer1->start(static_cast<int>(std::max(0LL, due - m_host.clock().steady_ms())));
}

}  // namespace vudizoda
