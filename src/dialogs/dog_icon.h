#pragma once

#include <QIcon>

namespace vudizoda {

// A black dog on a leash, drawn at 16 and 32 pixels.
QIcon make_dog_icon();

}  // namespace vudizoda
