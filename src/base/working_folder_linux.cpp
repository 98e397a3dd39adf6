#include "base/working_folder.h"

namespace vudizoda {

// The autostart entry and the service unit both start the program in its own folder.
bool is_system_folder(const std::string&) { return false; }

bool leave_system_working_folder(const std::string&) { return false; }

}  // namespace vudizoda
