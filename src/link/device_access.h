#pragma once

#include <string>

namespace vudizoda {

// True when this user may not open the device at all, as opposed to another program holding
// it: both reach Qt SerialPort as one "permission" error. Linux only: on Windows a COM port's
// rights are everyone's, and its own open error tells a held port apart.
bool device_access_denied(const std::string& device);

}  // namespace vudizoda
