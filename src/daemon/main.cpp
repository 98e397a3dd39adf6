// vudizodad: the supervisor without a window, for machines nobody sits at. The same program
// folder, dog.ini, task.txt, logs, switches and exit codes as the window; what the window
// would show in a box goes to stderr, which the service's journal keeps.
#include <QCoreApplication>
#include <stdexcept>

#include "base/computer_name.h"
#include "cli/command_line.h"
#include "daemon/unseen_view.h"
#include "host/guarded_application.h"
#include "host/qt_tick_timer.h"
#include "host/start_up.h"
#include "supervisor/supervisor.h"
#include "supervisor/system_world.h"

using namespace vudizoda;

int main(int argc, char** argv) {
    const std::string argument_text = command_line_text(argc, argv);
    if (const auto status = answered_at_terminal(argument_text)) return *status;

    StderrMessages messages;
    ImmediateEnder ender;
    GuardedApplication<QCoreApplication> app(argc, argv, messages, ender);
    try {
        const auto folder = claim_program_folder(messages);
        if (!folder) return 0;
        SystemWorld world;
        Seams seams = world.seams(messages, ender, folder->path, computer_name());
        seams.headless = true;

        UnseenView view;
        QtTickTimer timer(&app, "tick");
        Supervisor supervisor(seams, view, timer);
        timer.on_timeout([&supervisor] { supervisor.tick_wait_over(); });
        supervisor.load_settings();
        start_supervisor(supervisor, seams, argument_text);
        return QCoreApplication::exec();
    } catch (const std::exception& e) {
        end_with_failure(messages, ender, e);
    }
}
