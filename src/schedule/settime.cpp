#include "schedule/settime.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimeEdit>
#include <algorithm>

#include "lang/apply_captions.h"
#include "schedule/schedule_grid.h"
#include "schedule_core/task_file.h"

namespace vudizoda {
namespace {

int px(int twips) { return twips / 15; }

// Place and size in twips, as the dialog was laid out.
template <typename W>
W* place(W* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(px(left), px(top), px(width), px(height));
    return widget;
}

// Every slot with its headers shows without scrolling: where the font makes the grid larger
// than laid out, the grid grows, the buttons under it move down and the dialog grows with it.
void fit_grid(QDialog* dialog, QTableWidget* grid) {
    const QSize needed = schedule_grid_size(grid);
    const int taller = std::max(0, needed.height() - grid->height());
    const int wider = std::max(0, needed.width() - grid->width());
    if (taller == 0 && wider == 0) return;
    for (QWidget* w : dialog->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->y() > grid->y()) w->move(w->x(), w->y() + taller);
    grid->resize(grid->width() + wider, grid->height() + taller);
    dialog->setFixedSize(dialog->width() + wider, dialog->height() + taller);
}

}  // namespace

settime::settime(const Clock& clock, std::string task_path, QWidget* parent)
    : QDialog(parent), m_clock(clock), m_task_path(std::move(task_path)) {
    setObjectName(QStringLiteral("settime"));
    setModal(true);
    build_controls();
    lang::apply_design(this, lang::settime_captions());
    Form_Load();
}

void settime::build_controls() {
    setFixedSize(px(8775), px(5850));
    DTPicker1 = place(new QTimeEdit(this), "DTPicker1", 120, 120, 1575, 375);
    DTPicker1->setDisplayFormat(QStringLiteral("HH:mm"));
    const LocalTime now = m_clock.now();
    DTPicker1->setTime(QTime(now.hour, now.minute));
    Combo3 = place(new QComboBox(this), "Combo3", 1800, 120, 2295, 360);
    Combo3->addItems({QStringLiteral("开机(开机或关机)"), QStringLiteral("强关(8秒强制关机)"),
                      QStringLiteral("重启!")});
    // Where AT-SPI is spoken, Qt names a combo box by its value and a screen reader takes its
    // name from a label linked to it: the editor shows none, so a hidden one carries the name.
    auto* action = new QLabel(this);
    action->setObjectName(QStringLiteral("Combo3Label"));
    action->setBuddy(Combo3);
    action->hide();
    Command6 = place(new QPushButton(this), "Command6", 4440, 120, 1095, 375);
    Command7 = place(new QPushButton(this), "Command7", 5880, 120, 1095, 375);
    Command5 = place(new QPushButton(this), "Command5", 7560, 120, 1095, 375);
    MSHFlexGrid1 = place(new QTableWidget(2, 2, this), "MSHFlexGrid1", 120, 600, 8535, 4695);
    style_schedule_grid(MSHFlexGrid1);
    MSHFlexGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    Command4 = place(new QPushButton(this), "Command4", 1320, 5400, 1455, 375);
    Command3 = place(new QPushButton(this), "Command3", 2880, 5400, 1455, 375);
    Command2 = place(new QPushButton(this), "Command2", 4440, 5400, 1455, 375);
    Command1 = place(new QPushButton(this), "Command1", 6300, 5400, 1095, 375);
    Command9 = place(new QPushButton(this), "Command9", 7560, 5400, 1095, 375);
    // No default button: Enter in the grid, the time picker or the combo must not press 清空
    // (or anything else); a button acts only when pressed.
    for (QPushButton* button : findChildren<QPushButton*>()) button->setAutoDefault(false);

    connect(Command1, &QPushButton::clicked, this, &settime::Command1_Click);
    connect(Command6, &QPushButton::clicked, this, &settime::Command6_Click);
    connect(Command7, &QPushButton::clicked, this, &settime::Command7_Click);
    connect(Command5, &QPushButton::clicked, this, &settime::Command5_Click);
    connect(Command2, &QPushButton::clicked, this, &settime::Command2_Click);
    connect(Command3, &QPushButton::clicked, this, &settime::Command3_Click);
    connect(Command4, &QPushButton::clicked, this, &settime::Command4_Click);
    connect(Command9, &QPushButton::clicked, this, &settime::Command9_Click);
    connect(MSHFlexGrid1, &QTableWidget::currentCellChanged, this,
            [this](int row, int column) { cell_chosen(row, column); });
}

void settime::Form_Load() {
    apply_format_string(MSHFlexGrid1, kScheduleFormat);
    fit_grid(this, MSHFlexGrid1);
    Command1_Click();
}

void settime::Command1_Click() {
    Command6_Click();
    const Result<TaskFile> file = load_task_file(m_task_path);
    if (file)
        m_editor.load(*file);
    else if (m_problem)
        m_problem(file.error());
    show_editor();
}

void settime::Command6_Click() {
    m_editor.clear();
    const bool was = std::exchange(m_showing, true);
    init_schedule_grid(MSHFlexGrid1);
    m_showing = was;
    show_editor();
}

void settime::Command7_Click() {
    m_editor.remove_current();
    show_editor();
}

void settime::Command5_Click() {
    const QTime t = DTPicker1->time();
    m_editor.add(t.hour(), t.minute(), Combo3->currentText().toStdString());
    show_editor();
}

void settime::Command2_Click() {
    m_editor.add_one_click(OneClick::power_on, m_clock.now());
    show_editor();
}

void settime::Command3_Click() {
    m_editor.add_one_click(OneClick::power_off, m_clock.now());
    show_editor();
}

void settime::Command4_Click() {
    m_editor.add_one_click(OneClick::restart, m_clock.now());
    show_editor();
}

void settime::Command9_Click() {
    // A schedule that cannot be saved is said, and the editor stays open with it: nothing lost.
    if (const Status saved = save_task_file(m_editor.table(), m_task_path); !saved) {
        if (m_problem) m_problem(saved.error());
        return;
    }
    accept();
}

void settime::show_editor() {
    const bool was = std::exchange(m_showing, true);
    show_table(MSHFlexGrid1, m_editor.table());
    MSHFlexGrid1->setCurrentCell(m_editor.current_slot(), m_editor.current_day());
    m_showing = was;
}

// A click makes a cell current; the header cells cannot be, as in the grid it imitates.
void settime::cell_chosen(int row, int column) {
    if (m_showing) return;
    m_editor.select(row, column);
    if (row != m_editor.current_slot() || column != m_editor.current_day()) show_editor();
}

}  // namespace vudizoda
