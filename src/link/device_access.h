#pragma once

#include <string>

namespace vudizoda {

// True when this user may not open the device at all, as opposed to another program holding
// it: both reach the serial facility as one "permission" error. One backend per platform.
bool device_access_denied(const std::string& device);

}  // namespace vudizoda
