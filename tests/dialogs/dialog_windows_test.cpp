// The setup dialog, the feed test and the about box are windows a screen reader announces as
// dialogs by their titles; Escape closes the setup dialog and the about box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QRadioButton>

#include "dialog_test_helpers.h"
#include "dialogs/aboutbox.h"
#include "dialogs/form1.h"
#include "dialogs/form2.h"
#include "fake_dialog_host.h"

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

}  // namespace
}  // namespace vudizoda::testing
