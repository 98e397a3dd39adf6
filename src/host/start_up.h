#pragma once

// The start-up the window and the daemon share.

#include <optional>
#include <string>

#include "base/messages.h"
#include "supervisor/seams.h"
#include "supervisor/single_instance.h"
#include "supervisor/supervisor.h"

namespace vudizoda {

// --help and --version answer on the terminal before anything opens a port or writes a file:
// the exit status when the command line asked for one of them.
std::optional<int> answered_at_terminal(const std::string& argument_text);

// Which program starts: each has its own folder where it is installed for the whole system.
enum class Program { window, daemon };

// The folder for dog.ini, task.txt and the logs: "--folder DIR" when given, else the default,
// which is beside the executable unless the build was made for a system install (then the
// window's is per user and the daemon's is the system's state folder).
std::string data_folder(Program program, const std::string& argument_text);

// This run's folder (data_folder), made when missing, locked, and the current folder when it
// is not the executable's (task.txt is read from there); nothing when another copy already
// runs there (said in a box): that one keeps the board, and this one touches neither the port
// nor dog.ini. Throws when the folder cannot be made or entered.
struct ProgramFolder {
    std::string path;
    FolderLock lock;  // kept for the whole run
};
std::optional<ProgramFolder> claim_program_folder(Messages& messages, Program program,
                                                  const std::string& argument_text);

// The supervisor's start with the command line's metrics folder and board switches, once its
// settings are loaded.
void start_supervisor(Supervisor& supervisor, const Seams& seams,
                      const std::string& argument_text);

}  // namespace vudizoda
