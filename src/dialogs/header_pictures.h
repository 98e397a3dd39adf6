#pragma once

#include <QPixmap>

namespace vudizoda::pictures {

// Both are drawn for a screen of the given device pixel ratio, at the logical sizes below.

// A motherboard front-panel header with its five labelled pin pairs: POWER LED and SPEAKER on
// the upper row, HDD LED, POWER SW and RESET SW on the lower row. 320 x 152.
QPixmap motherboard_header(qreal device_pixel_ratio = 1);

// The board's own 2 x 6 pin header on yellow: the columns pair into the power, reset and
// HDD LED wires, a bracket says the upper and lower pin of a column are connected, and an
// inset shows the header as printed on the board. 320 x 145.
QPixmap board_header(qreal device_pixel_ratio = 1);

}  // namespace vudizoda::pictures
