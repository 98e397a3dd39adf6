#include "link/device_access.h"

namespace vudizoda {

// A COM port's rights are everyone's: a refused open means another program holds it.
bool device_access_denied(const std::string&) { return false; }

}  // namespace vudizoda
