// vudizoda: keeps a USB watchdog board fed while the PC is healthy.
#include <QApplication>
#include <stdexcept>

#include "app/formdog.h"
#include "app/qt_messages.h"
#include "base/computer_name.h"
#include "base/working_folder.h"
#include "cli/command_line.h"
#include "dialogs/dog_icon.h"
#include "dialogs/window_rules.h"
#include "host/guarded_application.h"
#include "host/start_up.h"
#include "supervisor/system_world.h"

using namespace vudizoda;
using Application = GuardedApplication<QApplication>;

int main(int argc, char** argv) {
    // Read before Qt takes out the options it knows.
    const std::string argument_text = command_line_text(argc, argv);
    if (const auto status = answered_at_terminal(argument_text)) return *status;

    QtMessages messages;
    ImmediateEnder ender;
    Application app(argc, argv, messages, ender);
    Application::setQuitOnLastWindowClosed(false);
    enter_presses_focused_button(app);
    // Every window, the message boxes too, wears the dog unless it has an icon of its own.
    Application::setWindowIcon(make_dog_icon());
    // Every picture of the program is painted in code and Qt's own icons are PNG, which Qt
    // reads without a plugin; without this, the first icon looked up loads every image
    // format plugin there is. The platform and the style are loaded by now.
    Application::style();
    Application::setLibraryPaths({});
    try {
        const auto folder = claim_program_folder(messages, Program::window, argument_text);
        if (!folder) return 0;
        // Started at logon the schedule must still be found and saved beside the program.
        leave_system_working_folder(folder->path);
        SystemWorld world;
        Seams seams = world.seams(messages, ender, folder->path, computer_name());
        // With no screen at all nobody ever sees the window.
        const QString platform = Application::platformName();
        seams.headless =
            platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");

        Formdog form(seams);
        form.Form_Load(argument_text);
        // Without a screen the window is never painted: as good as hidden in the tray, and
        // no picture of it is drawn and kept in memory.
        if (!seams.headless) form.show();
        return Application::exec();
    } catch (const std::exception& e) {
        end_with_failure(messages, ender, e);
    }
}
