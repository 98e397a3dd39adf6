#pragma once

#include <QPixmap>

namespace vudizoda::pictures {

// A motherboard front-panel header with its five labelled pin pairs: POWER LED and SPEAKER on
// the upper row, HDD LED, POWER SW and RESET SW on the lower row. 320 x 152.
QPixmap motherboard_header();

// The board's own 2 x 6 pin header on yellow: the columns pair into the power, reset and
// HDD LED wires, a bracket says the upper and lower pin of a column are connected, and an
// inset shows the header as printed on the board. 320 x 145.
QPixmap board_header();

}  // namespace vudizoda::pictures
