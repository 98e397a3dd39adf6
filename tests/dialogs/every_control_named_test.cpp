// What a screen reader meets in each dialog: every control a person works or reads has a name.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTemporaryDir>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "dialogs/aboutbox.h"
#include "dialogs/form1.h"
#include "dialogs/form2.h"
#include "fake_dialog_host.h"
#include "fakes.h"
#include "schedule/settime.h"

namespace vudizoda::testing {
namespace {

// Controls of the roles a person works or reads, shown and without a name. Qt names a combo box
// by its value where AT-SPI is spoken: there a label linked to it names it.
std::vector<std::string> unnamed_controls(QWidget* window) {
    static const std::set<QAccessible::Role> kNamed = {
        QAccessible::PushButton, QAccessible::CheckBox,  QAccessible::RadioButton,
        QAccessible::EditableText, QAccessible::List,   QAccessible::Table,
        QAccessible::ComboBox,   QAccessible::ScrollBar, QAccessible::Graphic,
        QAccessible::SpinBox,    QAccessible::Slider,
    };
    std::vector<std::string> unnamed;
    std::function<void(QAccessibleInterface*)> walk = [&](QAccessibleInterface* node) {
        for (int i = 0; i < node->childCount(); ++i) {
            QAccessibleInterface* child = node->child(i);
            if (!child || child->state().invisible) continue;
            const QString name = child->text(QAccessible::Name).trimmed();
            const bool by_value = child->role() == QAccessible::ComboBox &&
                                  name == child->text(QAccessible::Value).trimmed() &&
                                  child->relations(QAccessible::Label).isEmpty();
            if (kNamed.count(child->role()) && (name.isEmpty() || by_value))
                unnamed.push_back(
                    (child->object() ? child->object()->objectName() : QStringLiteral("?"))
                        .toStdString() +
                    " (role " + std::to_string(int(child->role())) + " in " +
                    (node->object() ? node->object()->objectName() : QStringLiteral("?"))
                        .toStdString() +
                    ")");
            if (child->role() != QAccessible::Table) walk(child);  // cells are named by headers
        }
    };
    walk(QAccessible::queryAccessibleInterface(window));
    return unnamed;
}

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
