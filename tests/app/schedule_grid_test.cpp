#include "schedule/schedule_grid.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <optional>

namespace vudizoda {
namespace {

TEST(ScheduleGrid, FormatStringGivesSeventeenByEightWithHeaders) {
    QTableWidget grid(2, 2);
    grid.setItem(1, 1, new QTableWidgetItem(QStringLiteral("keep")));
    apply_format_string(&grid, kScheduleFormat);
    EXPECT_EQ(grid.rowCount(), 17);
    EXPECT_EQ(grid.columnCount(), 8);
    EXPECT_EQ(grid.item(0, 1)->text(), QStringLiteral("周日"));
    EXPECT_EQ(grid.item(0, 7)->text(), QStringLiteral("周6"));
    EXPECT_EQ(grid.item(1, 0)->text(), QStringLiteral("01"));
    EXPECT_EQ(grid.item(16, 0)->text(), QStringLiteral("16"));
    EXPECT_EQ(grid.item(1, 1)->text(), QStringLiteral("keep"));  // not cleared
    EXPECT_GT(grid.columnWidth(1), grid.columnWidth(0));

    init_schedule_grid(&grid);
    EXPECT_EQ(grid.item(1, 1)->text(), QString());
    EXPECT_EQ(grid.currentRow(), 1);
    EXPECT_EQ(grid.currentColumn(), 1);
}

// A grid styled and formatted in the given font, at the size that shows it whole.
void make_grid(QTableWidget& grid, const QFont& font) {
    grid.setFont(font);
    style_schedule_grid(&grid);
    apply_format_string(&grid, kScheduleFormat);
    grid.resize(schedule_grid_size(&grid));
}

// Every entry a cell may hold reads whole in every day's column, and the row headers in theirs,
// measured by the grid's own item painter; a large font only makes the grid larger.
// A screen reader names a cell by its day and slot: the hidden headers carry them.
TEST(ScheduleGrid, CellsHaveTheirDayAndSlotAsHeadersForScreenReaders) {
    QTableWidget grid;
    init_schedule_grid(&grid);
    for (int c = 1; c < grid.columnCount(); ++c)
        EXPECT_EQ(grid.model()->headerData(c, Qt::Horizontal).toString(), grid.item(0, c)->text());
    for (int r = 1; r < grid.rowCount(); ++r)
        EXPECT_EQ(grid.model()->headerData(r, Qt::Vertical).toString(), grid.item(r, 0)->text());
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(table && table->tableInterface());
    QAccessibleInterface* cell = table->tableInterface()->cellAt(16, 7);
    ASSERT_TRUE(cell && cell->tableCellInterface());
    const auto headers = cell->tableCellInterface()->columnHeaderCells();
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers[0]->text(QAccessible::Name), grid.item(0, 7)->text());
    const auto row_headers = cell->tableCellInterface()->rowHeaderCells();
    ASSERT_EQ(row_headers.size(), 1);
    EXPECT_EQ(row_headers[0]->text(QAccessible::Name), grid.item(16, 0)->text());
}

TEST(ScheduleGrid, EveryEntryReadsWholeAndEverySlotShowsWithoutScrolling) {
    QFont large = QApplication::font();
    large.setPointSize(large.pointSize() * 2);
    for (const QFont& font : {QApplication::font(), large}) {
        SCOPED_TRACE(font.pointSize());
        QTableWidget grid(2, 2);
        const QAbstractItemView& view = grid;  // where the size hints are public
        make_grid(grid, font);
        for (const char* entry : {"23:59-重启", "24:00-强关", "08:05-开机", "9:9-开机", "00:00-强关"}) {
            SCOPED_TRACE(entry);
            for (int day = 1; day <= kDays; ++day)
                grid.setItem(1, day, new QTableWidgetItem(QString::fromUtf8(entry)));
            for (int column = 1; column <= kDays; ++column)
                EXPECT_GE(grid.columnWidth(column), view.sizeHintForColumn(column)) << column;
        }
        EXPECT_GE(grid.columnWidth(0), view.sizeHintForColumn(0));
        EXPECT_GE(grid.rowHeight(1), view.sizeHintForRow(1));

        grid.show();
        grid.setCurrentCell(16, 7);
        grid.scrollTo(grid.currentIndex());
        EXPECT_EQ(grid.verticalScrollBar()->value(), 0);
        EXPECT_EQ(grid.horizontalScrollBar()->value(), 0);
        EXPECT_GE(grid.viewport()->height(), grid.rowViewportPosition(16) + grid.rowHeight(16));
        EXPECT_GE(grid.viewport()->width(),
                  grid.columnViewportPosition(7) + grid.columnWidth(7));
    }
}

// The current cell keeps its own colour, a mark's or none (the selection does not fill over
// it), and still shows which cell is current, by a frame: a thick one in the highlight colour
// while the grid has the keyboard's focus, a thin dark one while the focus is elsewhere.
TEST(ScheduleGrid, CurrentCellKeepsItsColourAndItsFrameShowsTheFocus) {
    QWidget window;
    QTableWidget grid(2, 2, &window);
    QLineEdit elsewhere(&window);
    make_grid(grid, QApplication::font());
    grid.setSelectionMode(QAbstractItemView::SingleSelection);  // as the editor's grid
    elsewhere.move(0, grid.height() + 4);
    window.show();
    QApplication::setActiveWindow(&window);
    const QColor highlight = grid.palette().color(QPalette::Highlight);
    const QColor text = grid.palette().color(QPalette::Text);
    const struct {
        int slot, day;
        std::optional<Mark> mark;
    } cases[] = {{3, 4, Mark::power_off}, {1, 1, Mark::restart}, {16, 7, std::nullopt}};
    for (const auto& c : cases) {
        for (const bool focused : {true, false}) {
            SCOPED_TRACE(c.slot * 10 + c.day + (focused ? 1000 : 0));
            init_schedule_grid(&grid);
            if (c.mark) paint_cell(&grid, {c.slot, c.day, *c.mark});
            grid.setCurrentCell(c.slot, c.day);
            if (focused)
                grid.setFocus();
            else
                elsewhere.setFocus();
            ASSERT_EQ(grid.hasFocus(), focused);
            const QModelIndex current = grid.model()->index(c.slot, c.day);
            ASSERT_TRUE(grid.selectionModel()->isSelected(current));
            const QImage image = grid.viewport()->grab().toImage();
            const auto pixel = [&](QPoint p) {
                return image.pixelColor(p * image.devicePixelRatio());
            };
            const QRect cell = grid.visualRect(current);
            const Rgb rgb = c.mark ? mark_colour(*c.mark) : Rgb{};
            EXPECT_EQ(pixel(cell.center()),
                      c.mark ? QColor(rgb.r, rgb.g, rgb.b) : grid.palette().color(QPalette::Base));
            const QPoint edge(cell.left(), cell.center().y());
            if (focused) {
                EXPECT_EQ(pixel(edge + QPoint(1, 0)), highlight);
                EXPECT_EQ(pixel(edge + QPoint(2, 0)), highlight);
            } else {
                EXPECT_EQ(pixel(edge), text);
                EXPECT_NE(pixel(edge + QPoint(1, 0)), highlight);
            }
            // A cell that is not current wears no frame.
            const QPoint other = grid.visualRect(grid.model()->index(8, 2)).topLeft();
            EXPECT_NE(pixel(other + QPoint(1, 1)), highlight);
            EXPECT_NE(pixel(other + QPoint(0, 5)), text);
        }
    }
}

// A mark is heard, not only seen: a screen reader reads the cell's entry and what the mark
// means, and the entry's text reads well on the mark's colour. Cleared, the cell reads plain.
TEST(ScheduleGrid, MarksAreHeardAndTheirTextReadsWell) {
    EXPECT_NEAR(contrast_ratio(Qt::black, Qt::white), 21.0, 0.01);
    EXPECT_NEAR(contrast_ratio(Qt::black, QColor(200, 0, 0)), 3.45, 0.01);  // too low for text
    QTableWidget grid;
    init_schedule_grid(&grid);
    const struct {
        Mark mark;
        const char* entry;
        const char* heard;
    } cases[] = {{Mark::restart, "08:30-重启", "08:30-重启, next restart"},
                 {Mark::power_off, "22:00-强关", "22:00-强关, next power-off"},
                 {Mark::power_on, "07:00-开机", "07:00-开机, next power-on"}};
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(&grid);
    ASSERT_TRUE(table && table->tableInterface());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        grid.setItem(3, 4, new QTableWidgetItem(QString::fromUtf8(c.entry)));
        paint_cell(&grid, {3, 4, c.mark});
        QAccessibleInterface* cell = table->tableInterface()->cellAt(3, 4);
        EXPECT_EQ(cell->text(QAccessible::Name).toStdString(), c.heard);
        EXPECT_EQ(cell->tableCellInterface()->columnHeaderCells()[0]->text(QAccessible::Name),
                  QStringLiteral("周3"));
        const QTableWidgetItem* item = grid.item(3, 4);
        EXPECT_GE(contrast_ratio(item->foreground().color(), item->background().color()), 4.5);
    }
    init_schedule_grid(&grid);
    grid.item(3, 4)->setText(QStringLiteral("08:30-重启"));
    EXPECT_EQ(table->tableInterface()->cellAt(3, 4)->text(QAccessible::Name),
              QStringLiteral("08:30-重启"));
}

}  // namespace
}  // namespace vudizoda
