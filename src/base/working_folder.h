#pragma once

#include <string>

namespace vudizoda {

// task.txt is read from and saved to the working folder. A program started at logon by the
// system (the registry's Run list on Windows) gets the system's own folder as its working
// folder, where the schedule is not and cannot be saved. In that case only, the working
// folder becomes program_folder; any other one (a shortcut's "Start in", a terminal's folder)
// is kept. Returns whether it changed. One backend per platform.
bool leave_system_working_folder(const std::string& program_folder);

// Whether folder is one of the system's own: on Windows the Windows folder or a folder inside
// it (system32, SysWOW64); on Linux none, as its logon and service starts name the folder.
bool is_system_folder(const std::string& folder);

}  // namespace vudizoda
