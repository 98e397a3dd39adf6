// vudizodad: the supervisor without a window, for machines nobody sits at. The same program
// folder, dog.ini, task.txt, logs, switches and exit codes as the window; what the window
// would show in a box goes to stderr, which the service's journal keeps.
#include <QCoreApplication>
#include <stdexcept>

#include "base/computer_name.h"
#include "base/program_folder.h"
#include "cli/command_line.h"
#include "cli/switches.h"
#include "daemon/unseen_view.h"
#include "host/guarded_application.h"
#include "host/qt_tick_timer.h"
#include "supervisor/single_instance.h"
#include "supervisor/supervisor.h"
#include "supervisor/system_world.h"

using namespace vudizoda;

int main(int argc, char** argv) {
    // --help and --version answer before anything opens a port or writes a file.
    const std::string argument_text = command_line_text(argc, argv);
    if (const auto answer = terminal_answer(argument_text, VUDIZODA_VERSION)) {
        print_to_terminal(*answer);
        return 0;
    }

    StderrMessages messages;
    ImmediateEnder ender;
    GuardedApplication<QCoreApplication> app(argc, argv, messages, ender);
    try {
        const std::string folder = program_folder();
        const FolderLock folder_lock = lock_program_folder(folder);
        if (folder_lock.another_runs) {
            // The running one keeps the board; this one touches neither the port nor dog.ini.
            messages.show(already_running_text(folder));
            return 0;
        }
        SystemWorld world;
        Seams seams = world.seams(messages, ender, folder, computer_name());
        seams.headless = true;

        UnseenView view;
        QtTickTimer timer(&app, "tick");
        Supervisor supervisor(seams, view, timer);
        timer.on_timeout([&supervisor] { supervisor.tick_wait_over(); });
        supervisor.set_metrics_dir(metrics_dir_switch(argument_text).value_or(std::string()));
        supervisor.load_settings();
        supervisor.start([&] {
            if (argument_text.empty()) return;
            autoset(argument_text, {*seams.serial, *seams.sleeper, messages,
                                    [&supervisor](const std::string& text) {
                                        supervisor.append(text);
                                    }});
        });
        return QCoreApplication::exec();
    } catch (const std::exception& e) {
        end_with_failure(messages, ender, e);
    }
}
