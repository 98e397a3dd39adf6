// The real program with its real serial port, waits and messages, driven through the setup
// dialog the way a user clicks it. The current folder is the program folder.
//   setup_dialog_driver send <option>...   choose the options, press send, exit 0
//   setup_dialog_driver reset              press the reset wiring test (the program ends)
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <cstdio>
#include <cstring>

#include "app/formdog.h"
#include "app/qt_messages.h"
#include "dialogs/form1.h"
#include "host/guarded_application.h"
#include "supervisor/system_world.h"

using namespace vudizoda;

int main(int argc, char** argv) {
    QtMessages messages;
    ImmediateEnder ender;
    GuardedApplication<QApplication> app(argc, argv, messages, ender);
    if (argc < 2) {
        std::fprintf(stderr, "usage: setup_dialog_driver send <option>... | reset\n");
        return 2;
    }
    try {
        SystemWorld world;
        const Seams seams = world.seams(messages, ender, QDir::currentPath().toStdString(), "E2E");

        Formdog form(seams);
        form.Form_Load({});
        form.show();
        form.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        auto* setup = form.findChild<Form1*>(QStringLiteral("Form1"));
        for (int i = 2; i < argc; ++i)
            setup->findChild<QRadioButton*>(QString::fromLatin1(argv[i]))->click();
        std::printf("opened\n");
        std::fflush(stdout);
        if (std::strcmp(argv[1], "send") == 0) {
            setup->Command1_Click();
            std::printf("sent\n");
            return 0;
        }
        setup->Command4_Click();
        std::printf("still running\n");
        return 3;
    } catch (const std::exception& e) {
        end_with_failure(messages, ender, e);
    }
}
