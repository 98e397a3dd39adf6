/*
 * Checks read and write rights with access(); only EACCES, not a missing device, counts as denied.
 */
#include <unistd.h>

#include <cerrno>

#include "link/device_access.h"

namespace vudizoda {

bool device_access_denied(const std::string& device) {
    return ::access(device.c_str(), R_OK | W_OK) != 0 && errno == EACCES;
}

}  // namespace vudizoda
