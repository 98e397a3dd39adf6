#pragma once

#include <QFont>

namespace vudizoda {

// 宋体 at 9 points, the dialogs' font; where it is missing the nearest CJK font stands in.
QFont dialog_font();

}  // namespace vudizoda
