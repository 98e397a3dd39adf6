#include "schedule/schedule_grid.h"

#include <QColor>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <algorithm>
#include <cmath>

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

// The current cell keeps its own colours, so a mark stays seen, and wears a frame instead of
// the selection's fill: a thin dark one, and while the grid has the keyboard's focus a thick
// one in the highlight colour, so the focus is seen and differs from a mere current cell.
class CurrentCellFrame final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The view has filled a selected cell's row panel with the highlight already.
        const QVariant background = index.data(Qt::BackgroundRole);
        painter->fillRect(option.rect, background.canConvert<QBrush>()
                                           ? background.value<QBrush>()
                                           : option.palette.brush(QPalette::Base));
        QStyleOptionViewItem plain = option;
        plain.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
        QStyledItemDelegate::paint(painter, plain, index);
        const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
        if (!view || view->currentIndex() != index) return;
        painter->save();
        painter->setBrush(Qt::NoBrush);
        if (view->hasFocus()) {
            painter->setPen(QPen(option.palette.color(QPalette::Highlight), 3));
            painter->drawRect(QRectF(option.rect).adjusted(1.5, 1.5, -1.5, -1.5));
        } else {
            painter->setPen(QPen(option.palette.color(QPalette::Text), 1));
            painter->drawRect(QRectF(option.rect).adjusted(0.5, 0.5, -1.5, -1.5));
        }
        painter->restore();
    }
};

// The widest entry a cell is meant for: two digits each for hours and minutes, the widest digit
// of the font, and the widest action word.
int widest_entry_advance(const QFontMetrics& metrics) {
    QChar digit = u'0';
    for (char16_t d = u'1'; d <= u'9'; ++d)
        if (metrics.horizontalAdvance(QChar(d)) > metrics.horizontalAdvance(digit)) digit = d;
    const QString time = QString(2, digit) + u':' + QString(2, digit) + u'-';
    int widest = 0;
    for (const QString& word : {QStringLiteral("开机"), QStringLiteral("强关"), QStringLiteral("重启")})
        widest = std::max(widest, metrics.horizontalAdvance(time + word));
    return widest;
}

// A column that shows a text of this advance whole: the cell's text margins and its grid line.
int column_width_for(const QTableWidget* grid, int advance) {
    const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
    return advance + 2 * margin + (grid->showGrid() ? 1 : 0);
}

// WCAG's relative luminance of an sRGB colour.
double luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}

QString mark_meaning(Mark mark) {
    switch (mark) {
        case Mark::restart:
            return QStringLiteral("next restart");
        case Mark::power_off:
            return QStringLiteral("next power-off");
        case Mark::power_on:
            break;
    }
    return QStringLiteral("next power-on");
}

// Black or white, whichever reads better on the background.
QColor readable_text_colour(const QColor& background) {
    const QColor black(Qt::black), white(Qt::white);
    return contrast_ratio(black, background) >= contrast_ratio(white, background) ? black : white;
}

}  // namespace

double contrast_ratio(const QColor& a, const QColor& b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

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
    // The blanks gave the width in the font they were counted in; in ours a column is never
    // narrower than the longest text it holds: an entry ("23:59-重启"), or a row header.
    const int entry_width = column_width_for(grid, widest_entry_advance(metrics));
    // A row header gets the room of its text with the blank after it, as the string gives it.
    int header_width = 0;
    for (int r = 0; r < rows.size(); ++r) {
        make_fixed(item_at(grid, r + 1, 0), grid);
        item_at(grid, r + 1, 0)->setText(rows[r].trimmed());
        header_width = std::max(header_width, metrics.horizontalAdvance(rows[r]));
    }
    for (int c = 0; c < columns.size(); ++c) {
        make_fixed(item_at(grid, 0, c), grid);
        item_at(grid, 0, c)->setText(columns[c].trimmed());
        const int width = column_width_for(grid, metrics.horizontalAdvance(columns[c]));
        grid->setColumnWidth(
            c, std::max(width, c == 0 ? column_width_for(grid, header_width) : entry_width));
    }
    // The fixed row and column are cells to the eye; a screen reader reads a cell's day and
    // slot from the view's own headers, which stay hidden and carry the same texts.
    QStringList days, slot_numbers{QString()};
    for (const QString& column : columns) days << column.trimmed();
    for (const QString& row : rows) slot_numbers << row.trimmed();
    grid->setHorizontalHeaderLabels(days);
    grid->setVerticalHeaderLabels(slot_numbers);
}

void init_schedule_grid(QTableWidget* grid) {
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (QTableWidgetItem* item = grid->item(r, c)) {
                item->setText(QString());
                for (const int role :
                     {Qt::BackgroundRole, Qt::ForegroundRole, Qt::AccessibleTextRole})
                    item->setData(role, QVariant());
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
    QTableWidgetItem* item = item_at(grid, mark.slot, mark.day);
    const QColor background(c.r, c.g, c.b);
    item->setBackground(background);
    item->setForeground(readable_text_colour(background));
    // A colour says nothing to a screen reader: the cell's name says what the mark means.
    item->setData(Qt::AccessibleTextRole,
                  item->text() + QStringLiteral(", ") + mark_meaning(mark.mark));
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
    // 17 pixels, or a line of the font where that is taller.
    const int line = grid->fontMetrics().height() + 2;
    grid->verticalHeader()->setMinimumSectionSize(std::min(17, line));
    grid->verticalHeader()->setDefaultSectionSize(std::max(17, line));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Arrow keys move between cells; Tab moves on to the next control, so the keyboard is
    // never caught in the grid's 128 cells.
    grid->setTabKeyNavigation(false);
    grid->installEventFilter(new CtrlTabLeaves(grid));
    grid->setItemDelegate(new CurrentCellFrame(grid));
}

QSize schedule_grid_size(const QTableWidget* grid) {
    int width = 2 * grid->frameWidth();
    for (int c = 0; c < grid->columnCount(); ++c) width += grid->columnWidth(c);
    int height = 2 * grid->frameWidth();
    for (int r = 0; r < grid->rowCount(); ++r) height += grid->rowHeight(r);
    return {width, height};
}

}  // namespace vudizoda
