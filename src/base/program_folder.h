#pragma once

#include <string>

namespace vudizoda {

// The folder that holds the running executable (UTF-8, the platform's separators, no
// separator at the end): where dog.ini, disk.tmp and the log folder live. One backend per
// platform. Throws std::runtime_error when the system cannot tell.
std::string program_folder();

}  // namespace vudizoda
