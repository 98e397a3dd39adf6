// Start-up, settings and the window's own handlers.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTableWidget>
#include <QTextDocument>
#include <cstdlib>
#include <fstream>
#include <set>
#include <utility>

#include "app/message_box_text.h"
#include "base/ansi_text.h"
#include "formdog_fixture.h"
#include "log/message_lines.h"
#include "screen_reader.h"
#include "supervisor/settings_file.h"

namespace vudizoda::testing {
namespace {

// After a reset the program asked for, the tray's tip says why until the window first shows;
// then it is the tray's own again.
TEST_F(FormdogTest, TheLastResetIsTheTrayTipUntilTheWindowShows) {
    // One tab-separated line in resets.txt describes the last reset; the window turns it into the
    // line expected below.
    std::filesystem::create_directories(machine_dir());
    std::ofstream(machine_dir() / "resets.txt", std::ios::binary)
        << "1\t2026-12-13 22:04:10\tgraphics\trst12-13-2026-22-04-10.log\tunseen\n";
    // The window is built and loaded by hand and not shown, so the tray tip can be checked before
    // the first show.
    form = std::make_unique<Formdog>(world.seams());
    form->Form_Load({});
    const QString line = QStringLiteral(
        "上次由本程序重启：显卡丢失/Last reset by this program: graphics card lost, "
        "2026-12-13 22:04:10, rst12-13-2026-22-04-10.log");
    auto* tray = form->findChild<QSystemTrayIcon*>(QStringLiteral("tray"));
    EXPECT_EQ(tray->toolTip(), line);
    // The reset line comes before the start-up line in the message box.
    EXPECT_EQ(box(), line.toStdString() + "\r\n开始记录log... 01-01-2018 08:30:47\r\n");
    form->show();
    EXPECT_EQ(tray->toolTip(), QStringLiteral("Duvova喂狗器/Duvova feed dog tool"));
    // U+2029 separates the paragraphs in toRawText, so section 0 is the first line of the box,
    // which must still be the reset line after the window shows.
    EXPECT_EQ(ctl<MessageBoxText>("Text1")->document()->toRawText().section(QChar(0x2029), 0, 0),
              line);
}

// With no dog.ini, the window uses the defaults and then writes them back.
TEST_F(FormdogTest, FirstStartWithoutSettingsFile) {
    start();
    EXPECT_EQ(FormdogProbe::feed_interval(*form), 60);
    EXPECT_TRUE(ctl<QRadioButton>("Option1")->isChecked());
    // The countdown shows three digits padded with zeros, so 60 seconds reads "060".
    EXPECT_EQ(ctl<QLabel>("Label2")->text(), QStringLiteral("060"));
    for (QCheckBox* box :
         {ctl<QCheckBox>("Check1"), ctl<QCheckBox>("Check2"), ctl<QCheckBox>("Check3"),
          ctl<QCheckBox>("Check4"), ctl<QCheckBox>("Check5")})
        EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(FormdogProbe::language_code(*form), 0);
    // The frame width is added to compare outer widths: 9350 / 15 comes to 623 in integer
    // division.
    EXPECT_EQ(form->width() + (form->frameGeometry().width() - form->geometry().width()),
              9350 / 15);

    // Only feed_interval differs from a default Settings in the file written at first start.
    Settings expected;
    expected.feed_interval = 60;
    EXPECT_EQ(read_file(m_folder / "dog.ini"), encode_settings(expected));
    EXPECT_TRUE(std::filesystem::is_directory(m_folder / "log"));
    EXPECT_EQ(form->findChild<QSystemTrayIcon*>(QStringLiteral("tray"))->toolTip(),
              QStringLiteral("Duvova喂狗器/Duvova feed dog tool"));

    // The port scan found COM3, the start-up feed went there, and the start line follows.
    EXPECT_EQ(serial.port(), 3);
    EXPECT_EQ(ctl<QComboBox>("Combo1")->currentText(), QStringLiteral("3"));
    // The one byte sent is the start-up feed; later tests count bytes against this single entry.
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x30}));
    EXPECT_EQ(box(), "开始记录log... 01-01-2018 08:30:47\r\n");  // the feed took two seconds

    EXPECT_EQ(ctl<QListWidget>("List1")->count(), 2);
    EXPECT_EQ(ctl<QListWidget>("List1")->item(1)->text(), QStringLiteral("01 : Card B"));
    // The graphics baseline equals the two adapters listed in List1.
    EXPECT_EQ(FormdogProbe::graphics_baseline(*form), 2);
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->rowCount(), 17);
    EXPECT_EQ(ctl<QTableWidget>("MSHFlexGrid1")->columnCount(), 8);
}

// 42 is not one of the intervals offered, so the window falls back to 60 and Option1, keeps the
// other fields, and writes 60 back into the file.
TEST_F(FormdogTest, StoredSettingsAreAppliedAndAStrayIntervalBecomes60) {
    Settings s;
    s.feed_interval = 42;
    s.process_check = 1;
    s.process_name = "notepad.exe";
    s.schedule_check = 1;
    s.language_code = 2;
    std::ofstream(m_folder / "dog.ini", std::ios::binary) << encode_settings(s);
    start();
    EXPECT_EQ(FormdogProbe::feed_interval(*form), 60);
    EXPECT_TRUE(ctl<QRadioButton>("Option1")->isChecked());
    EXPECT_TRUE(ctl<QCheckBox>("Check2")->isChecked());
    EXPECT_EQ(ctl<QLineEdit>("Text2")->text(), QStringLiteral("notepad.exe"));
    EXPECT_EQ(FormdogProbe::language_code(*form), 2);
    // With schedule_check set, the window opens wide: 17655 / 15 comes to 1177 in integer
    // division.
    EXPECT_EQ(form->frameGeometry().width(), 17655 / 15);
    s.feed_interval = 60;
    EXPECT_EQ(read_file(m_folder / "dog.ini"), encode_settings(s));

    // The click clears Check5, which narrows the window and saves schedule_check as 0.
    ctl<QCheckBox>("Check5")->click();  // narrow again, and saved
    EXPECT_EQ(form->frameGeometry().width(), 9350 / 15);
    EXPECT_EQ(read_settings_file((m_folder / "dog.ini").string())->settings.schedule_check, 0);
}

// Each text change rewrites dog.ini, so the file follows the box keystroke by keystroke.
TEST_F(FormdogTest, EveryKeystrokeRewritesTheFileAndLongTextIsCut) {
    start();
    ctl<QLineEdit>("Text2")->setText(QStringLiteral("abc"));
    EXPECT_EQ(read_settings_file((m_folder / "dog.ini").string())->settings.process_name, "abc");
    QString long_name;
    for (int i = 0; i < 200; ++i) long_name += QStringLiteral("狗");
    ctl<QLineEdit>("Text2")->setText(long_name);
    // Each of these characters takes two GBK bytes, so 200 of them are cut to 127, or 254 bytes.
    EXPECT_EQ(ctl<QLineEdit>("Text2")->text().size(), 127);  // 254 GBK bytes
    EXPECT_EQ(read_settings_file((m_folder / "dog.ini").string())->settings.process_name,
              ctl<QLineEdit>("Text2")->text().toStdString());
}

// After 40 of the 60 seconds, 20 remain; choosing 180 restarts the countdown, so the next feed
// comes on the 180th tick and not earlier.
TEST_F(FormdogTest, ChoosingAnIntervalRestartsTheCountdown) {
    start();
    tick(40);
    EXPECT_EQ(ctl<QLabel>("Label2")->text(), QStringLiteral("020"));
    ctl<QRadioButton>("Option2")->click();
    EXPECT_EQ(ctl<QLabel>("Label2")->text(), QStringLiteral("180"));
    EXPECT_EQ(read_settings_file((m_folder / "dog.ini").string())->settings.feed_interval, 180);
    tick(179);
    // One byte means that only the start-up feed has been sent so far.
    EXPECT_EQ(serial.bytes().size(), 1u);
    tick(1);
    EXPECT_EQ(serial.bytes().size(), 2u);
}

// A screen reader's toggle emits no click: the interval and the check boxes follow the state.
TEST_F(FormdogTest, ChoicesThroughTheScreenReaderTakeEffectAndAreSaved) {
    start();
    tick(40);
    // This changes the checked state without a click, so the window must react to the state change
    // itself.
    toggle_as_screen_reader(ctl<QRadioButton>("Option2"));
    EXPECT_EQ(ctl<QLabel>("Label2")->text(), QStringLiteral("180"));
    toggle_as_screen_reader(ctl<QCheckBox>("Check3"));
    const Settings saved = read_settings_file((m_folder / "dog.ini").string())->settings;
    EXPECT_EQ(saved.feed_interval, 180);
    EXPECT_EQ(saved.server_check, 1);
}

// A keyboard user gets out of the schedule grid with Tab, Shift+Tab and Ctrl+Tab, and in the
// narrow window Tab never lands in the schedule area nobody can see.
TEST_F(FormdogTest, TabLeavesTheScheduleGridAndSkipsTheHiddenScheduleArea) {
    // The window is shown and made active so that the key events go to the focused widget as they
    // would from a keyboard.
    start();
    form->show();
    QApplication::setActiveWindow(form.get());
    const auto press = [](int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    // Checking Check5 widens the window and makes the grid reachable.
    ctl<QCheckBox>("Check5")->setChecked(true);
    auto* grid = ctl<QTableWidget>("MSHFlexGrid1");
    const std::pair<int, Qt::KeyboardModifiers> leave[] = {{Qt::Key_Tab, Qt::NoModifier},
                                                           {Qt::Key_Backtab, Qt::ShiftModifier},
                                                           {Qt::Key_Tab, Qt::ControlModifier}};
    for (const auto& [key, modifiers] : leave) {
        grid->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        // Each key in the leave table must move the focus out of the grid.
        press(key, modifiers);
        EXPECT_NE(QApplication::focusWidget(), grid) << key << " " << modifiers;
    }

    // In the narrow window, 60 presses of Tab are more than one trip round the ring; reaching
    // Text4 again shows that the ring closes.
    ctl<QCheckBox>("Check5")->setChecked(false);
    ctl<QLineEdit>("Text4")->setFocus();
    std::set<QWidget*> reached;
    for (int i = 0; i < 60; ++i) {
        press(Qt::Key_Tab);
        reached.insert(QApplication::focusWidget());
    }
    EXPECT_TRUE(reached.count(ctl<QLineEdit>("Text4"))) << "Tab goes round the window";
    for (const char* name : {"Text5", "Command11", "MSHFlexGrid1"})
        EXPECT_FALSE(reached.count(ctl(name))) << name;
}

TEST_F(FormdogTest, HeldPortIsReportedAndTheFreeOneChosen) {
    // COM3 is held by someone else and COM5 is free; the test expects one message about port 3 and
    // the first write on port 5.
    serial.held = {3};
    serial.present = {5};
    start();
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].rfind("端口3已打开", 0), 0u);
    EXPECT_EQ(ctl<QComboBox>("Combo1")->count(), 2);
    EXPECT_EQ(serial.writes.at(0).port, 5);

    ctl<QComboBox>("Combo1")->setCurrentIndex(0);
    // setCurrentIndex does not emit activated, so the signal is raised by hand to act like a
    // user's choice.
    emit ctl<QComboBox>("Combo1")->activated(0);
    EXPECT_EQ(serial.port(), 3);
}

TEST_F(FormdogTest, SwitchesGoOutOnTheScannedPortBeforeTheStartUpFeedAndLine) {
    serial.present = {5};
    start("/dog:on /reset:15");
    EXPECT_EQ(serial.writes.at(0).port, 5);
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x02, 0x14, 0x30}));
    // Two switches of 2.5 s each, then the two seconds of the feed.
    EXPECT_EQ(box(),
              "/dog:on set OK\r\n/reset:15 set OK\r\n开始记录log... 01-01-2018 08:30:52\r\n");
}

TEST_F(FormdogTest, StartAtLogonButtonWritesTheEntry) {
    // XDG_CONFIG_HOME points into the test folder so the autostart entry lands there; either that
    // desktop file or auto_run.reg counts as the entry.
    const auto config = m_folder / "config";
    ::setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    start();
    ctl<QPushButton>("Command2")->click();
    ::unsetenv("XDG_CONFIG_HOME");
    EXPECT_TRUE(std::filesystem::exists(config / "autostart/vudizoda.desktop") ||
                std::filesystem::exists(m_folder / "auto_run.reg"));
    EXPECT_FALSE(messages.shown.empty());
}

TEST_F(FormdogTest, NoBoardEndsStartUpWithTheSerialError) {
    // With no port present, start-up does not finish but throws a SerialError naming port 16.
    serial.present.clear();
    try {
        start();
        // This is reached only if start() returned normally.
        FAIL() << "start-up should fail";
    } catch (const SerialError& e) {
        EXPECT_EQ(e.kind(), SerialError::Kind::no_such_port);
        EXPECT_EQ(e.port(), 16);
    }
}

TEST_F(FormdogTest, UnwritableSettingsFileFailsStartUp) {
    // A folder in place of dog.ini makes the settings write fail, and start-up must throw.
    std::filesystem::create_directory(m_folder / "dog.ini");  // a folder where the file should be
    EXPECT_ANY_THROW(start());
}

TEST_F(FormdogTest, QuitEndsAtOnceAndWithoutATrayMinimisingNeverHides) {
    start();
    form->show();
    form->showMinimized();
    QCoreApplication::processEvents();
    // There is no system tray here, so minimising must leave the window visible rather than hide
    // it.
    EXPECT_FALSE(QSystemTrayIcon::isSystemTrayAvailable());
    EXPECT_TRUE(form->isVisible());  // still reachable from the task bar
    try {
        // Quit ends the program with status 0, which here arrives as a ProgramEnded exception.
        form->findChild<QAction*>(QStringLiteral("Quit"))->trigger();
        FAIL() << "Quit should end the program";
    } catch (const ProgramEnded& e) {
        EXPECT_EQ(e.status, 0);
    }
}

// What a window first shown after a while looks like: as the window shown all along. Until
// then it has laid out no text (message box, caption rows, menu bar).
TEST_F(FormdogTest, AWindowShownLateLooksAsOneShownAllAlong) {
    Settings s;
    s.feed_interval = 60;
    s.language_code = 1;  // captions wider than the design's
    std::ofstream(m_folder / "dog.ini", std::ios::binary) << encode_settings(s);
    FakeWorld late_world;
    // Both worlds read the same settings, so the two windows differ only in when they are first
    // shown.
    std::ofstream(late_world.program_folder() + "/dog.ini", std::ios::binary) << encode_settings(s);
    start();
    Formdog late(late_world.seams());
    late.Form_Load({});
    // 61 one-second ticks go through one full 60-second feed cycle on both windows.
    for (int i = 0; i < 61; ++i) {  // through a feed cycle and its Chinese lines
        clock.advance_ms(1000);
        late_world.clock.advance_ms(1000);
        FormdogProbe::tick(*form);
        FormdogProbe::tick(late);
    }
    auto* late_box = control<MessageBoxText>(late, "Text1");
    EXPECT_EQ(late_box->text().toStdString(), box());
    // The late box holds the same text, but its document stays empty until the window shows.
    EXPECT_TRUE(late_box->document()->isEmpty());

    late.show();
    EXPECT_EQ(late.size(), form->size());
    // 5700 / 15 comes to 380 pixels below the menu bar.
    EXPECT_EQ(late.height(), late.menuBar()->sizeHint().height() + 5700 / 15);
    for (const auto& [caption, box] :
         {std::pair{"Check3", "Text3"}, {"Label3", "Text2"}, {"Check4", "Text4"}}) {
        const QRect fitted = control(late, caption)->geometry();
        // Each text box sits 4 pixels right of its fitted caption.
        EXPECT_EQ(control(late, box)->x(), fitted.x() + fitted.width() + 4) << caption;
        EXPECT_EQ(fitted, ctl(caption)->geometry()) << caption;
        EXPECT_EQ(control(late, box)->geometry(), ctl(box)->geometry()) << box;
    }
    const auto* shown_box = ctl<MessageBoxText>("Text1");
    EXPECT_NE(shown_box->toPlainText().indexOf(QStringLiteral("内存测试")), -1);
    EXPECT_EQ(late_box->toPlainText(), shown_box->toPlainText());
    // Once shown, the late box is scrolled to its last line, as a box that has been filling all
    // along would be.
    EXPECT_EQ(late_box->verticalScrollBar()->value(), late_box->verticalScrollBar()->maximum());
}

}  // namespace
}  // namespace vudizoda::testing
