#pragma once

// What the windows share in building their controls.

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

}  // namespace vudizoda
