#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/messages.h"

// The Linux start at logon: an autostart entry of the desktop (a .desktop file in the user's
// autostart folder) that starts this binary in its own folder.
namespace vudizoda {

struct ProgramPlace {
    std::string folder;      // the executable's folder: task.txt and the logs land there
    std::string executable;  // its absolute path
};

// The entry's file: $XDG_CONFIG_HOME/autostart/vudizoda.desktop, ~/.config when that is unset,
// empty or relative; nothing when neither it nor home is known.
std::optional<std::string> autostart_entry_path(const char* xdg_config_home, const char* home);

// One Exec argument, quoted and escaped as a desktop entry's string value.
std::string desktop_exec_argument(std::string_view text);

// The Exec value that starts executable, whatever its path holds, with the launchers in use.
std::string desktop_exec_line(std::string_view executable);

// The entry's text; nothing when a path is no valid UTF-8, which an entry cannot hold.
std::optional<std::string> desktop_entry_text(const ProgramPlace& place);

// Writes the entry at entry_path atomically (its folder made when missing) and says where it
// is and how to undo it; a failure is reported in a box naming the file and the reason.
void write_desktop_entry(const ProgramPlace& place, const std::string& entry_path,
                         Messages& messages);

}  // namespace vudizoda
