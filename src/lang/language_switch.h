#pragma once

// The captions the language switch rewrites: the main window's, then the setup dialog's.

#include <cstdint>

class QWidget;

namespace vudizoda::lang {

// Codes 1..3 set every switched caption of the main window and, when there is one, of the
// setup dialog, whose Command5 gets its 8-point font first. Other codes change nothing.
void switch_captions(QWidget* main_window, QWidget* setup_dialog, std::uint8_t code);

// The setup dialog's part alone, for a dialog made after the switch.
void switch_setup_captions(QWidget* setup_dialog, std::uint8_t code);

}  // namespace vudizoda::lang
