// The window as the supervisor's view: the message box, the captions of the tick, the lists.
// While nobody can see the window the supervisor lets Timer1 wait through the ticks that only
// count; the captions nobody sees are left alone, and they catch up the moment the window shows.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QSystemTrayIcon>

#include "app/formdog.h"
#include "app/message_box_text.h"
#include "app/tick_captions.h"
#include "log/message_lines.h"

namespace vudizoda {
namespace {

// The clock line's prefix and the system's time format; worked out once.
TickCaptions& tick_captions() {
    static TickCaptions captions(QString::fromUtf8(lines::clock_prefix), QLocale::system());
    return captions;
}

}  // namespace

void Formdog::Timer1_Timer() { m_supervisor.tick_wait_over(); }

bool Formdog::watched() const { return !m_seams.headless && isVisible() && !isMinimized(); }

// The window is shown or restored: the counts, captions and message box catch up at once.
void Formdog::someone_looks() {
    m_supervisor.cut_tick_wait();
    m_supervisor.show_tick_captions();
}

void Formdog::show_clock(const LocalTime& t) {
    const int second = t.seconds_since_midnight();
    if (second == m_shown_second) return;
    m_shown_second = second;
    Label11->setText(tick_captions().clock_text(t));
}

void Formdog::show_countdown(int value) {
    if (value == m_shown_countdown) return;
    m_shown_countdown = value;
    Label2->setText(tick_captions().countdown_text(value));
}

void Formdog::message_appended(const std::string& piece) {
    Text1->append(QString::fromStdString(piece));
}

void Formdog::message_replaced(const std::string& text) {
    Text1->set_text(QString::fromStdString(text));
}

void Formdog::paint_now() { Text1->refresh(); }

void Formdog::show_graphics(const std::vector<std::string>& entries) {
    if (!List1) return;  // made from the supervisor's entries when the window first shows
    List1->clear();
    for (const std::string& entry : entries) List1->addItem(QString::fromStdString(entry));
}

void Formdog::show_ports(const std::vector<std::string>& entries, const std::string& chosen) {
    const QSignalBlocker block(Combo1);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const QString entry = QString::fromStdString(entries[i]);
        if (static_cast<int>(i) < Combo1->count())
            Combo1->setItemText(static_cast<int>(i), entry);
        else
            Combo1->addItem(entry);
    }
    Combo1->setCurrentIndex(chosen.empty() ? -1
                                           : Combo1->findText(QString::fromStdString(chosen)));
}

// Until someone first shows the window, the tray's tip tells why the PC restarted.
void Formdog::show_last_reset(const std::string& line) {
    if (m_seen) return;
    m_tray_tip = tray->toolTip();
    tray->setToolTip(QString::fromStdString(line));
}

}  // namespace vudizoda
