#pragma once

#include <string>

namespace vudizoda {

// The folder that holds the running executable (UTF-8, the platform's separators, no
// separator at the end): where dog.ini, disk.tmp and the log folder live. One backend per
// platform. Throws std::runtime_error when the system cannot tell.
std::string program_folder();

// The per-user folder for a program installed where users cannot write (a system package):
// $XDG_DATA_HOME/vudizoda, else ~/.local/share/vudizoda on Linux; %LOCALAPPDATA%\vudizoda on
// Windows. Not created here. Throws std::runtime_error when the system names no home.
std::string user_data_folder();

}  // namespace vudizoda
