// The setup dialog, the feed test and the about box are windows a screen reader announces as
// dialogs by their titles; the keyboard works them as dialogs.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <fstream>
#include <utility>

#include "dialog_test_helpers.h"
#include "dialogs/aboutbox.h"
#include "dialogs/form1.h"
#include "dialogs/form2.h"
#include "dialogs/window_rules.h"
#include "fake_dialog_host.h"
#include "lang/language_switch.h"
#include "schedule/settime.h"

namespace vudizoda::testing {
namespace {

// A key pressed where the keyboard's focus is, as a keyboard user presses it.
void press_key_in(QWidget* focus, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QApplication::setActiveWindow(focus->window());
    focus->setFocus(Qt::TabFocusReason);
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(QApplication::focusWidget(), &press);
}

TEST(DialogWindows, ReadAsDialogsByTheirTitlesAndEscapeClosesEachOne) {
    FakeDialogHost host;
    QPointer<QWidget> setup = new Form1(host);
    QPointer<Form2> feed_test = new Form2(host);
    QPointer<QWidget> about = new aboutbox(host);
    for (QWidget* w : {setup.data(), static_cast<QWidget*>(feed_test.data()), about.data()}) {
        SCOPED_TRACE(w->objectName().toStdString());
        w->show();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
        ASSERT_TRUE(a);
        EXPECT_EQ(a->role(), QAccessible::Dialog);
        EXPECT_EQ(a->text(QAccessible::Name), w->windowTitle());
        EXPECT_FALSE(w->windowTitle().isEmpty());
    }
    // Closing the feed test by Escape ends its automatic feeding, as any close does.
    feed_test->Command2_Click();
    ASSERT_TRUE(feed_test->timer()->isActive());
    press_key_in(child<QRadioButton>(setup, "Option3"), Qt::Key_Escape);
    press_key_in(child<QRadioButton>(feed_test, "Option3"), Qt::Key_Escape);
    press_key_in(about, Qt::Key_Escape);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(setup);
    EXPECT_FALSE(feed_test);
    EXPECT_FALSE(about);
}

// Enter on a focused button presses it in every window, the main key and the keypad's alike;
// in the schedule editor Enter anywhere else still presses nothing, also after a button had
// the focus.
TEST(DialogWindows, EnterPressesTheFocusedButton) {
    enter_presses_focused_button(*QCoreApplication::instance());
    FakeDialogHost host;
    Form1 setup(host);
    setup.show();
    press_key_in(child<QPushButton>(&setup, "Command1"), Qt::Key_Return);
    EXPECT_EQ(host.shown.shown.size(), 1u);  // the parameters are not all chosen yet

    Form2 feed_test(host);
    feed_test.show();
    press_key_in(child<QPushButton>(&feed_test, "Command1"), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(host.serial.bytes(), std::vector<std::uint8_t>{0x30});

    QTemporaryDir dir;
    const std::string task = dir.filePath(QStringLiteral("task.txt")).toStdString();
    { std::ofstream(task, std::ios::binary) << "2,3,\"08:00-\xBF\xAA\xBB\xFA\"\r\n"; }
    settime editor(host.fake_clock, task);
    editor.show();
    auto* grid = child<QTableWidget>(&editor, "MSHFlexGrid1");
    grid->setCurrentCell(3, 2);
    press_key_in(child<QPushButton>(&editor, "Command6"), Qt::Key_Tab);  // 清空 had the focus
    for (const char* name : {"MSHFlexGrid1", "DTPicker1", "Combo3"}) {
        press_key_in(child<QWidget>(&editor, name), Qt::Key_Return);
        EXPECT_EQ(grid->item(3, 2)->text(), QStringLiteral("08:00-开机")) << name;
    }
    press_key_in(child<QPushButton>(&editor, "Command7"), Qt::Key_Return);  // 删除
    EXPECT_TRUE(grid->item(3, 2)->text().isEmpty());
    press_key_in(child<QPushButton>(&editor, "Command9"), Qt::Key_Return);  // 保存
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(std::ifstream(task, std::ios::binary).peek(), std::ifstream::traits_type::eof());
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
