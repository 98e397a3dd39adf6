/*
 * Start-up steps that both programs share: answering switches meant only for the terminal,
 * choosing and locking the data folder, and starting the supervisor with the command line's
 * switches.
 */
#include "host/start_up.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "base/files.h"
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

std::string data_folder(Program program, const std::string& argument_text) {
    if (auto chosen = folder_switch(argument_text)) {
        std::error_code error;
        // A relative --folder is made absolute against the current folder and normalised, so
        // a/../data ends as .../data.
        const auto absolute = std::filesystem::absolute(fs_path(*chosen), error);
        if (error) throw std::runtime_error("--folder " + *chosen + ": " + error.message());
        return path_text(absolute.lexically_normal());
    }
    // /usr/bin is no place for files: a packaged program keeps them where its users may.
    if (program == Program::daemon && *VUDIZODA_DAEMON_FOLDER) return VUDIZODA_DAEMON_FOLDER;
    if (program == Program::window && VUDIZODA_WINDOW_USER_FOLDER) return user_data_folder();
    return program_folder();
}

std::optional<ProgramFolder> claim_program_folder(Messages& messages, Program program,
                                                  const std::string& argument_text) {
    ProgramFolder folder{data_folder(program, argument_text), {}};
    const auto path = fs_path(folder.path);
    if (folder.path != program_folder()) {
        std::error_code error;
        std::filesystem::create_directories(path, error);
        // The folder is entered only when creating it succeeded; either error lands in the same
        // code and throws.
        if (!error) std::filesystem::current_path(path, error);
        if (error) throw std::runtime_error("cannot use the folder " + folder.path + ": " +
                                            error.message());
    }
    // The lock is taken once the folder exists; when another copy holds it, the lock is dropped
    // with the folder that is returned unused.
    folder.lock = lock_program_folder(folder.path);
    if (!folder.lock.another_runs) return folder;
    messages.show(already_running_text(folder.path));
    return std::nullopt;
}

void start_supervisor(Supervisor& supervisor, const Seams& seams,
                      const std::string& argument_text) {
    // When the switch is absent, an empty folder is passed.
    supervisor.set_metrics_dir(metrics_dir_switch(argument_text).value_or(std::string()));
    // The callback runs the command line's board switches through autoset, and each text it
    // reports is appended to the supervisor; an empty command line does nothing.
    supervisor.start([&] {
        if (argument_text.empty()) return;
        autoset(argument_text, {*seams.serial, *seams.sleeper, *seams.messages,
                                [&supervisor](const std::string& text) { supervisor.append(text); }});
    });
}

}  // namespace vudizoda
