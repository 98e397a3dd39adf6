#pragma once

#include <string>

namespace vudizoda {

// The name of the per-computer log folder: COMPUTERNAME where set, else the host name.
// Path separators and other characters a folder name cannot hold are replaced by '_',
// so the name can never climb out of the log folder.
std::string computer_name();

std::string sanitize_folder_name(std::string name);

// The same, as the system gives it (UTF-8), before sanitising. One backend per platform.
std::string system_computer_name();

}  // namespace vudizoda
