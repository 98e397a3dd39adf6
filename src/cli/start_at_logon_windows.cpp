/*
 * On Windows the start-at-logon button only writes auto_run.reg into the program folder.
 */
#include "cli/autostart.h"
#include "cli/autostart_windows.h"

namespace vudizoda {

void start_at_logon(const std::string& program_folder, Messages& messages) {
    write_auto_run_reg(program_folder, messages);
}

}  // namespace vudizoda
