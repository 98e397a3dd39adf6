#pragma once

#include <QColor>
#include <QSize>
#include <QString>
#include <vector>

#include "schedule_core/schedule_run.h"
#include "schedule_core/schedule_runner.h"
#include "schedule_core/schedule_table.h"

class QTableWidget;

namespace vudizoda {

// The grid's whole layout in one string: column headers (trailing blanks set the width),
// then ';' and the row headers. Row 0 and column 0 are fixed header cells.
inline const QString kScheduleFormat = QStringLiteral(
    "    |周日       |周1        |周2       |周3        |周4        |周5        |周6        "
    ";|01 |02 |03 |04 |05 |06 |07 |08 |09 |10 |11 |12 |13 |14 |15 |16 ");

// Shapes the grid from a format string and writes the header cells; other cells keep their
// text.
void apply_format_string(QTableWidget* grid, const QString& format);

// The look both schedule grids share: no toolkit headers (row 0 and column 0 are the
// headers), 17-pixel rows (taller only for a taller font), no editing in place, and the current
// cell framed over its own colours rather than filled.
void style_schedule_grid(QTableWidget* grid);

// The size at which a formatted grid shows every row and column, headers too, without scrolling.
QSize schedule_grid_size(const QTableWidget* grid);

// Clears every cell's text and colour, applies the format, makes (1, 1) the current cell.
void init_schedule_grid(QTableWidget* grid);

// How well text of one colour reads on the other: 1 (not at all) to 21 (black on white).
double contrast_ratio(const QColor& a, const QColor& b);

// The grids are views of a table: cell (slot, day) is grid row slot, column day. A marked
// cell's text reads well on its colour, and a screen reader hears what the mark means.
void show_table(QTableWidget* grid, const ScheduleTable& table);
void paint_cell(QTableWidget* grid, const CellMark& mark);

// A formatted grid reset and given the run: its cells, current cell and marks.
void show_run(QTableWidget* grid, const GridRun& run);

}  // namespace vudizoda
