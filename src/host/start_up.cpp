#include "host/start_up.h"

#include "base/program_folder.h"
#include "cli/command_line.h"
#include "cli/switches.h"

namespace vudizoda {

std::optional<int> answered_at_terminal(const std::string& argument_text) {
    const auto answer = terminal_answer(argument_text, VUDIZODA_VERSION);
    if (!answer) return std::nullopt;
    print_to_terminal(*answer);
    return 0;
}

std::optional<ProgramFolder> claim_program_folder(Messages& messages) {
    ProgramFolder folder{program_folder(), {}};
    folder.lock = lock_program_folder(folder.path);
    if (!folder.lock.another_runs) return folder;
    messages.show(already_running_text(folder.path));
    return std::nullopt;
}

void start_supervisor(Supervisor& supervisor, const Seams& seams,
                      const std::string& argument_text) {
    supervisor.set_metrics_dir(metrics_dir_switch(argument_text).value_or(std::string()));
    supervisor.start([&] {
        if (argument_text.empty()) return;
        autoset(argument_text, {*seams.serial, *seams.sleeper, *seams.messages,
                                [&supervisor](const std::string& text) { supervisor.append(text); }});
    });
}

}  // namespace vudizoda
