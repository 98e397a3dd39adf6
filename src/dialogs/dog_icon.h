#pragma once

#include <QIcon>

namespace vudizoda {

// A black dog on a leash, drawn at 16, 32 and 64 pixels.
QIcon make_dog_icon();

}  // namespace vudizoda
