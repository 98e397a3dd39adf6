#pragma once

#include <QString>
#include <QWidget>

#include "dialogs/dialog_host.h"

class QGroupBox;
class QPushButton;
class QRadioButton;
class QTimer;

namespace vudizoda {

class CrLfLogView;

// The feed test: the feed byte by hand or on a short timer of its own, with a send log whose
// newest entry is on top. Modeless, one at a time, gone once closed.
class Form2 final : public QWidget {
public:
    // Shows the open one, or loads a new one.
    static Form2* show_instance(DialogHost& host, QWidget* parent = nullptr);

    explicit Form2(DialogHost& host, QWidget* parent = nullptr);

    // The log exactly as written, every LF and CR in place.
    const QString& log_text() const;
    // Timer1 as armed: its interval is the wait until the next tick.
    QTimer* timer() const { return Timer1; }

    void Option2_Click();
    void Option3_Click();
    void Option4_Click();
    void Option5_Click();
    void Command1_Click();
    void Command2_Click();
    void Timer1_Timer();

private:
    void build_controls();
    void Form_Load();
    void set_language();
    void choose_interval(int ms);
    void feed_once();
    void put_in_front(const QString& line);
    QString now_text() const;

    DialogHost& m_host;
    QString tick_text;
    QString sending_text;
    QString success_text;
    int m_interval_ms = 10000;  // the chosen spacing of automatic feeds

    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QRadioButton* Option4 = nullptr;
    QRadioButton* Option5 = nullptr;
    CrLfLogView* Text1 = nullptr;
    QTimer* Timer1 = nullptr;
};

}  // namespace vudizoda
