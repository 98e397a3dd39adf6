#include "schedule/schedule_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTableWidget>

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

// The current cell keeps its mark's colour (the selection does not fill over it) and still
// shows which cell is current, by a frame in the highlight colour.
TEST(ScheduleGrid, CurrentCellShowsItsMarkAndAFrame) {
    QTableWidget grid(2, 2);
    make_grid(grid, QApplication::font());
    init_schedule_grid(&grid);
    grid.setSelectionMode(QAbstractItemView::SingleSelection);  // as the editor's grid
    grid.show();
    for (const CellMark mark : {CellMark{3, 4, Mark::power_off}, CellMark{1, 1, Mark::restart}}) {
        init_schedule_grid(&grid);
        paint_cell(&grid, mark);
        grid.setCurrentCell(mark.slot, mark.day);
        ASSERT_TRUE(grid.item(mark.slot, mark.day)->isSelected());
        const QImage image = grid.viewport()->grab().toImage();
        const auto pixel = [&](QPoint p) { return image.pixelColor(p * image.devicePixelRatio()); };
        const QRect cell = grid.visualItemRect(grid.item(mark.slot, mark.day));
        const Rgb c = mark_colour(mark.mark);
        EXPECT_EQ(pixel(cell.center()), QColor(c.r, c.g, c.b));
        EXPECT_EQ(pixel({cell.left() + 1, cell.center().y()}),
                  grid.palette().color(QPalette::Highlight));
        // A cell that is not current wears no frame.
        EXPECT_NE(pixel(grid.visualItemRect(grid.item(16, 7)).topLeft() + QPoint(1, 1)),
                  grid.palette().color(QPalette::Highlight));
    }
}

}  // namespace
}  // namespace vudizoda
