#include "schedule/schedule_grid.h"

#include <gtest/gtest.h>

#include <QApplication>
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

}  // namespace
}  // namespace vudizoda
