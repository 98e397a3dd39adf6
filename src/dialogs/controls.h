#pragma once

// What the windows share in building their controls.

#include <QAbstractButton>
#include <QFont>
#include <QString>

namespace vudizoda {

// 宋体 at 9 points, the dialogs' font; where it is missing the nearest CJK font stands in.
QFont dialog_font();

// Names a control (the name its captions and tests find it by) and puts it in place.
template <typename W>
W* place(W* widget, const char* name, int x, int y, int w, int h) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(x, y, w, h);
    return widget;
}

// A window of ours that is a plain widget, not a QDialog, reads as a "filler" to a screen
// reader, which then does not announce it when it opens: this makes it read as a dialog with
// its title. Escape closes it, as any dialog.
void make_dialog_window(QWidget* window);

// Runs handler whenever the button becomes checked, whether by mouse, keyboard, a call to
// setChecked or a screen reader's toggle action: the effect follows the state, not the
// gesture. Choosing the option that is already chosen changes nothing.
template <typename F>
void on_checked(QAbstractButton* button, QObject* context, F handler) {
    QObject::connect(button, &QAbstractButton::toggled, context, [handler](bool checked) {
        if (checked) handler();
    });
}

}  // namespace vudizoda
