#pragma once

#include <QIcon>
#include <QPixmap>

namespace vudizoda {

// A black dog on a leash, drawn at 16, 32 and 64 pixels.
QIcon make_dog_icon();

// The same dog at any size (the Windows program's icon file is drawn from it).
QPixmap draw_dog(int size);

}  // namespace vudizoda
