/*
 * Reads a non-empty COMPUTERNAME, else the host name, else gives an empty string.
 */
#include <unistd.h>

#include <cstdlib>

#include "base/computer_name.h"

namespace vudizoda {

std::string system_computer_name() {
    if (const char* env = std::getenv("COMPUTERNAME"); env && *env) return env;
    char host[256] = {};
    // The held-back byte keeps a cut name terminated.
    if (gethostname(host, sizeof host - 1) == 0) return host;
    return {};
}

}  // namespace vudizoda
