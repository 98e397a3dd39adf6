// The setup dialog, the feed test and the about box are windows a screen reader announces as
// dialogs by their titles; Escape closes the setup dialog and the about box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>
#include <utility>

#include "dialog_test_helpers.h"
#include "dialogs/aboutbox.h"
#include "dialogs/form1.h"
#include "dialogs/form2.h"
#include "fake_dialog_host.h"
#include "lang/language_switch.h"

namespace vudizoda::testing {
namespace {

void press_escape(QWidget* target) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

TEST(DialogWindows, ReadAsDialogsByTheirTitlesAndEscapeClosesSetupAndAbout) {
    FakeDialogHost host;
    QPointer<QWidget> setup = new Form1(host);
    QPointer<QWidget> feed_test = new Form2(host);
    QPointer<QWidget> about = new aboutbox(host);
    for (QWidget* w : {setup.data(), feed_test.data(), about.data()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::Dialog);
        EXPECT_EQ(a->text(QAccessible::Name), w->windowTitle());
        EXPECT_FALSE(w->windowTitle().isEmpty());
    }
    // From a control inside, as a keyboard user would press it.
    press_escape(child<QRadioButton>(setup, "Option3"));
    press_escape(about);
    EXPECT_FALSE(setup && setup->isVisible());
    EXPECT_FALSE(about && about->isVisible());
    EXPECT_TRUE(feed_test->isVisible());
    delete feed_test;
    delete setup;
    delete about;
}

// Controls that show no caption of their own have a name a screen reader can say, in the
// dialog's language.
TEST(DialogWindows, PicturesScrollBarAndLogHaveNamesInTheLanguageShown) {
    FakeDialogHost host;
    Form1 setup(host);
    lang::switch_setup_captions(&setup, 2);
    const std::pair<const char*, const char*> names[] = {
        {"HScroll1", "Custom reset seconds 8–60"},
        {"Text21", "Custom reset seconds 8–60"},
        {"Image1", "Front panel header pins"},
        {"Image2", "Watchdog board pins and wires"},
    };
    for (const auto& [control, name] : names)
        EXPECT_EQ(QAccessible::queryAccessibleInterface(child<QWidget>(&setup, control))
                      ->text(QAccessible::Name)
                      .toStdString(),
                  name)
            << control;
    host.code = 3;
    Form2 feed_test(host);
    EXPECT_EQ(child<QWidget>(&feed_test, "Text1")->accessibleName().toStdString(), "餵狗記錄");
}

}  // namespace
}  // namespace vudizoda::testing
