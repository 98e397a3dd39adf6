#pragma once

#include <string>

#include "base/messages.h"

namespace vudizoda {

// The main window's start-at-logon button: writes this platform's entry for the program in
// program_folder and tells the user about it. A file that cannot be written is reported in a
// message box naming it; the program runs on.
void start_at_logon(const std::string& program_folder, Messages& messages);

}  // namespace vudizoda
