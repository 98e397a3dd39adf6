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

// This run's program folder, locked; nothing when another copy already runs there (said in a
// box): that one keeps the board, and this one touches neither the port nor dog.ini.
struct ProgramFolder {
    std::string path;
    FolderLock lock;  // kept for the whole run
};
std::optional<ProgramFolder> claim_program_folder(Messages& messages);

// The supervisor's start with the command line's metrics folder and board switches, once its
// settings are loaded.
void start_supervisor(Supervisor& supervisor, const Seams& seams,
                      const std::string& argument_text);

}  // namespace vudizoda
