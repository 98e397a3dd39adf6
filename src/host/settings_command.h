#pragma once

// vudizodad --show and --set: the settings read and changed from a shell, by the rules the
// window keeps, for machines nobody sits at.

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace vudizoda {

// The exit status when the arguments (as the program got them, without its own name) ask for
// --show or --set; nothing when the program is to start as usual. --set takes key=value words
// up to the next switch; one bad value refuses them all, with the reason, and nothing is
// written. folder holds dog.ini and vudizoda.conf.
std::optional<int> settings_command(const std::vector<std::string>& arguments,
                                    const std::string& folder, std::ostream& out,
                                    std::ostream& err);

}  // namespace vudizoda
