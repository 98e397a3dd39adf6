#include "schedule/schedule_grid.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStringList>
#include <QTableWidget>

namespace vudizoda {
namespace {

// Ctrl+Tab and Ctrl+Shift+Tab leave the grid as Tab and Shift+Tab do.
class CtrlTabLeaves final : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto* key = static_cast<QKeyEvent*>(event);
        if (!(key->modifiers() & Qt::ControlModifier) ||
            (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            return false;
        QKeyEvent plain(QEvent::KeyPress, key->key(), key->modifiers() & Qt::ShiftModifier);
        QCoreApplication::sendEvent(watched, &plain);
        return true;
    }
};

QTableWidgetItem* item_at(QTableWidget* grid, int row, int column) {
    QTableWidgetItem* item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    return item;
}

void make_fixed(QTableWidgetItem* item, const QTableWidget* grid) {
    item->setFlags(Qt::ItemIsEnabled);
    item->setBackground(grid->palette().button());
}

}  // namespace

void apply_format_string(QTableWidget* grid, const QString& format) {
    const int semicolon = format.indexOf(QLatin1Char(';'));
    const QStringList columns =
        format.left(semicolon < 0 ? format.size() : semicolon).split(QLatin1Char('|'));
    QStringList rows =
        semicolon < 0 ? QStringList{} : format.mid(semicolon + 1).split(QLatin1Char('|'));
    if (!rows.isEmpty()) rows.removeFirst();  // the corner's slot; the column part names it

    grid->setColumnCount(static_cast<int>(columns.size()));
    grid->setRowCount(1 + static_cast<int>(rows.size()));
    const QFontMetrics metrics(grid->font());
    for (int c = 0; c < columns.size(); ++c) {
        make_fixed(item_at(grid, 0, c), grid);
        item_at(grid, 0, c)->setText(columns[c].trimmed());
        grid->setColumnWidth(c, metrics.horizontalAdvance(columns[c]) + 6);
    }
    for (int r = 0; r < rows.size(); ++r) {
        make_fixed(item_at(grid, r + 1, 0), grid);
        item_at(grid, r + 1, 0)->setText(rows[r].trimmed());
    }
}

void init_schedule_grid(QTableWidget* grid) {
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) {
                item->setText(QString());
                item->setData(Qt::BackgroundRole, QVariant());
            }
    apply_format_string(grid, kScheduleFormat);
    grid->setCurrentCell(1, 1);
}

void show_table(QTableWidget* grid, const ScheduleTable& table) {
    for (int slot = 1; slot <= kSlots; ++slot)
        for (int day = 1; day <= kDays; ++day)
            item_at(grid, slot, day)->setText(QString::fromStdString(table.at(slot, day)));
}

void paint_cell(QTableWidget* grid, const CellMark& mark) {
    const Rgb c = mark_colour(mark.mark);
    item_at(grid, mark.slot, mark.day)->setBackground(QColor(c.r, c.g, c.b));
}

void show_run(QTableWidget* grid, const GridRun& run) {
    init_schedule_grid(grid);
    show_table(grid, run.table);
    grid->setCurrentCell(run.current_slot, run.current_day);
    for (const CellMark& mark : run.marks) paint_cell(grid, mark);
}

void style_schedule_grid(QTableWidget* grid) {
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(17);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrow keys move between cells; Tab moves on to the next control, so the keyboard is
    // never caught in the grid's 128 cells.
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(new CtrlTabLeaves(grid));
}

}  // namespace vudizoda
