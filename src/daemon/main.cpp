// vudizodad: the supervisor without a window, for machines nobody sits at. The same dog.ini,
// task.txt, logs, switches and exit codes as the window; what the window would show in a box
// goes to stderr, which the service's journal keeps. Settings are shown and changed from a
// shell (--show, --set) and reread on SIGHUP; SIGTERM and SIGINT stop it cleanly.
#include <QCoreApplication>
#include <QTimer>
#include <iostream>
#include <stdexcept>

#include "base/computer_name.h"
#include "base/stderr_line.h"
#include "cli/command_line.h"
#include "cli/switches.h"
#include "daemon/daemon_lines.h"
#include "supervisor/unseen_view.h"
#include "host/guarded_application.h"
#include "host/log_pruning.h"
#include "host/qt_tick_timer.h"
#include "host/settings_command.h"
#include "host/signal_watch.h"
#include "host/start_up.h"
#include "log/log_files.h"
#include "supervisor/supervisor.h"
#include "supervisor/system_world.h"

using namespace vudizoda;

int main(int argc, char** argv) {
    const std::string argument_text = command_line_text(argc, argv);
    if (const auto status = answered_at_terminal(argument_text)) {
        if (argument_text.find("--help") != std::string::npos) print_to_terminal(daemon_help());
        return *status;
    }
    try {
        const std::vector<std::string> arguments(argv + 1, argv + argc);
        const auto status = settings_command(
            arguments, data_folder(Program::daemon, argument_text), std::cout, std::cerr);
        if (status) return *status;
    } catch (const std::exception& e) {
        stderr_line(Priority::err, std::string("vudizodad: ") + e.what());
        return 1;
    }

    StderrMessages messages;
    ImmediateEnder ender;
    GuardedApplication<QCoreApplication> app(argc, argv, messages, ender);
    try {
        const auto folder = claim_program_folder(messages, Program::daemon, argument_text);
        if (!folder) return 0;
        SystemWorld world;
        Seams seams = world.seams(messages, ender, folder->path, computer_name());
        seams.headless = true;
        const std::string metrics_dir = metrics_dir_switch(argument_text).value_or("");

        UnseenView view;
        QtTickTimer timer(&app, "tick");
        Supervisor supervisor(seams, view, timer);
        timer.on_timeout([&supervisor] { supervisor.tick_wait_over(); });
        supervisor.load_settings();
        const LogPlace logs{folder->path, seams.computer_name, false, {}};
        OldLogs old_logs(machine_folder(logs), folder->path);
        SignalWatch requests({[&](const std::string& name) {
                                 stderr_line(Priority::notice, stop_line(name));
                                 leave_metrics_stopped(metrics_dir, folder->path);
                                 QCoreApplication::exit(0);
                             },
                             [&] {
                                 // A file that cannot be read is said; the feeding goes on.
                                 try {
                                     supervisor.reload_settings();
                                     stderr_line(Priority::notice,
                                                 reload_line(supervisor.settings()));
                                 } catch (const std::exception& e) {
                                     stderr_line(Priority::warning, reload_failed_line(e));
                                 }
                                 old_logs.reread_and_prune();
                             }});
        start_supervisor(supervisor, seams, argument_text);
        stderr_line(Priority::info, start_line(folder->path, seams.serial->port(),
                                               supervisor.settings(), metrics_dir));
        old_logs.reread_and_prune();
        QTimer hourly;
        QObject::connect(&hourly, &QTimer::timeout, [&] { old_logs.prune(); });
        hourly.start(3600 * 1000);
        return QCoreApplication::exec();
    } catch (const std::exception& e) {
        end_with_failure(messages, ender, e);
    }
}
