// What a screen reader meets in each dialog: every control a person works or reads has a name.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <string>
#include <vector>

#include "dialogs/aboutbox.h"
#include "dialogs/form1.h"
#include "dialogs/form2.h"
#include "fake_dialog_host.h"
#include "fakes.h"
#include "screen_reader.h"
#include "schedule/settime.h"

namespace vudizoda::testing {
namespace {

TEST(EveryControlNamed, InTheSetupDialogFeedTestAboutBoxAndScheduleEditor) {
    for (std::uint8_t code : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(code));
        FakeDialogHost host;
        host.code = code;
        Form1 setup(host);
        Form2 feed_test(host);
        aboutbox about(host);
        FakeClock clock;
        QTemporaryDir dir;
        settime editor(clock, dir.filePath(QStringLiteral("task.txt")).toStdString());
        for (QWidget* w : std::initializer_list<QWidget*>{&setup, &feed_test, &about, &editor}) {
            w->show();
            EXPECT_EQ(unnamed_controls(w), std::vector<std::string>{})
                << w->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace vudizoda::testing
