#pragma once

// What every window of the program does alike, whichever library made it.

#include <QMargins>
#include <QRect>
#include <QSize>

class QCoreApplication;
class QWidget;

namespace vudizoda {

// Enter (the main key or the keypad's) on a focused push button presses it, as Space does, in
// every window: people used to Windows dialogs press Enter. Nothing else gets a default
// button, so Enter in a grid, a time picker or a combo box still presses nothing. Installed
// once, on the application.
void enter_presses_focused_button(QCoreApplication& app);

// The room a window has: the available area (without panels and task bars) of the screen its
// parent is on, or of its own screen when it has no parent.
QRect available_area(const QWidget* window);

// The window manager's frame around a window: its own once it is framed, before that the
// frame of its parent (windows of one program get the same frame), else none.
QMargins frame_margins(const QWidget* window);

// The size a window of this design size takes: the design where it fits, else as much as the
// available area holds with the frame; what does not fit then scrolls, and the scroll bar
// gets its room.
QSize fitted_size(const QWidget* window, QSize design);

// Opens a window wholly on the screen its parent is on, frame and title bar included: centred
// on its parent where that fits, moved inside the available area where it does not.
void place_on_screen(QWidget* window);

}  // namespace vudizoda
