// The main window with its dialogs: the setup dialog's captions and help follow the language,
// its reset times move the main window's feed interval, the about box opens.
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <fstream>

#include "supervisor/settings_file.h"
#include "dialogs/form1.h"
#include "dialogs/window_rules.h"
#include "formdog_fixture.h"

namespace vudizoda::testing {
namespace {

// Adds helpers that reach the setup dialog Form1, a child of the main window found by object name,
// and read the interval stored in dog.ini.
class FormdogDialogsTest : public FormdogTest {
protected:
    void trigger(const char* menu_item) {
        form->findChild<QAction*>(QString::fromLatin1(menu_item))->trigger();
    }
    Form1* setup() const { return form->findChild<Form1*>(QStringLiteral("Form1")); }
    template <typename W = QWidget>
    W* in_setup(const char* name) const {
        return control<W>(*setup(), name);
    }
    std::string setup_text(const char* name) const {
        QWidget* w = in_setup(name);
        // Group boxes give their title and buttons their text; any other control is taken to be a
        // QLabel.
        if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title().toStdString();
        if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text().toStdString();
        return qobject_cast<QLabel*>(w)->text().toStdString();
    }
    void open_setup() { ctl<QPushButton>("Command1")->click(); }
    std::int16_t stored_interval() const {
        // Reads the file rather than the window, so the check proves the choice was saved.
        return read_settings_file((m_folder / "dog.ini").string())->settings.feed_interval;
    }
    // Main window Option1 (60 s), Option2 (180 s), Option3 (300 s), Option4 (5 s).
    std::string interval_options() const {
        std::string out;
        for (const char* name : {"Option1", "Option2", "Option3", "Option4"}) {
            auto* o = ctl<QRadioButton>(name);
            // Each option becomes two letters: S or - for checked, E or d for enabled. For example
            // "-E SE -E -d " means 180 s chosen and 5 s disabled.
            out += o->isChecked() ? 'S' : '-';
            out += o->isEnabled() ? 'E' : 'd';
            out += ' ';
        }
        return out;
    }
};

TEST_F(FormdogDialogsTest, LanguageMenuRewritesTheSetupDialogsCaptions) {
    start();
    EXPECT_EQ(setup(), nullptr) << "code 0 needs no setup dialog yet";
    const struct {
        const char* item;
        const char* title;
        const char* frame3;
        const char* command5;
        const char* option13;
        const char* label3_start;
    } cases[] = {
        {"english", "Watch dog setup", "Watch dog enable/disable", "Power down reset test",
         "Normal reset mode", "The view direction"},
        {"big5", "看門狗設置", "看門狗開/關", "斷電測試", "正常重啟模式", "視圖方向為"},
        {"chinese", "看门狗设置", "看门狗开/关", "断电测试", "正常重启模式", "视图方向为"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        trigger(c.item);
        // On the first pass, the language switch alone must not create the dialog; open_setup then
        // builds it in English. Later passes switch the language of the dialog already open.
        if (&c == &cases[0]) {
            EXPECT_EQ(setup(), nullptr) << "a language switch alone makes no dialog";
            open_setup();  // made now, with the language chosen before
        }
        ASSERT_NE(setup(), nullptr);
        EXPECT_EQ(setup()->windowTitle().toStdString(), c.title);
        EXPECT_EQ(setup_text("Frame3"), c.frame3);
        EXPECT_EQ(setup_text("Command5"), c.command5);
        EXPECT_EQ(setup_text("Option13"), c.option13);
        EXPECT_EQ(setup_text("Label3").rfind(c.label3_start, 0), 0u) << setup_text("Label3");
        // These captions, the Command5 font size and the Frame3 tooltip are the same in every
        // language.
        EXPECT_EQ(setup_text("Option9"), "2分钟");
        EXPECT_EQ(setup_text("Option14"), "8秒-60秒");
        EXPECT_EQ(in_setup("Command5")->font().pointSize(), 8);
        EXPECT_EQ(in_setup("Frame3")->toolTip().toStdString(), "硬件打开或关闭看门狗");
    }
}

TEST_F(FormdogDialogsTest, OpeningTheSetupDialogSavesAndWritesTheHelp) {
    start();  // code 0: design captions, empty help
    // With dog.ini removed, its reappearance proves that opening the dialog saves.
    std::filesystem::remove(m_folder / "dog.ini");
    open_setup();
    ASSERT_NE(setup(), nullptr);
    EXPECT_TRUE(setup()->isVisible());
    EXPECT_TRUE(std::filesystem::exists(m_folder / "dog.ini"));
    // Code 0 gives the design title and empty help labels.
    EXPECT_EQ(setup()->windowTitle().toStdString(), "看门狗设置器");
    EXPECT_EQ(setup_text("Label1"), "");
    EXPECT_EQ(setup_text("Label2"), "");

    trigger("english");
    Form1* same = setup();
    open_setup();
    // A second open reuses the dialog already open.
    EXPECT_EQ(setup(), same) << "one dialog, still open";
    EXPECT_EQ(setup_text("Label1").rfind("\rfeed dog test：", 0), 0u);
    EXPECT_EQ(in_setup("Label2")->font().pointSize(), 8);
    trigger("chinese");
    // Still English help after the switch to Chinese; only opening again, below, rewrites it.
    EXPECT_EQ(setup_text("Label2").rfind("The main board", 0), 0u)
        << "a language change alone leaves the help as it was";
    open_setup();
    EXPECT_EQ(setup_text("Label2").rfind("主板插针无一定标准化", 0), 0u);
}

TEST_F(FormdogDialogsTest, ResetTimesMoveTheFeedIntervalAsAUserChoiceWould) {
    start();
    open_setup();
    // Twenty ticks make seconds_since_feed nonzero, so the 0 after the click proves the choice
    // restarted the count.
    tick(20);
    in_setup<QRadioButton>("Option10")->click();  // 30 minutes
    // 30 minutes chooses 300 s and disables 5 s; the main window's Label2 shows 300.
    EXPECT_EQ(interval_options(), "-E -E SE -E ");
    EXPECT_EQ(FormdogProbe::feed_interval(*form), 300);
    EXPECT_EQ(FormdogProbe::seconds_since_feed(*form), 0);
    EXPECT_EQ(ctl<QLabel>("Label2")->text().toStdString(), "300");
    EXPECT_EQ(stored_interval(), 300);

    in_setup<QRadioButton>("Option9")->click();  // 2 minutes
    // 2 minutes forces 60 s and disables the other three.
    EXPECT_EQ(interval_options(), "SE -d -d -d ");
    EXPECT_EQ(FormdogProbe::feed_interval(*form), 60);

    in_setup<QRadioButton>("Option8")->click();  // 15 minutes
    EXPECT_EQ(interval_options(), "-E SE -E -d ");
    in_setup<QRadioButton>("Option7")->click();  // 10 minutes: 180 s stays chosen
    // 10 minutes disables 300 s, but 180 s is still allowed and stays chosen.
    EXPECT_EQ(interval_options(), "-E SE -d -d ");
    EXPECT_EQ(FormdogProbe::feed_interval(*form), 180);

    // Custom seconds: feed every 5 s, the rest off, and the box says why once they go off.
    const auto why_count = [this] {
        // Counts each occurrence in the message box of kCustomSecondsIntervalsOff followed by
        // CRLF.
        int n = 0;
        const std::string line = std::string(kCustomSecondsIntervalsOff) + "\r\n";
        for (auto at = box().find(line); at != std::string::npos; at = box().find(line, at + 1))
            ++n;
        return n;
    };
    in_setup<QRadioButton>("Option14")->click();
    EXPECT_EQ(interval_options(), "-d -d -d SE ");
    EXPECT_EQ(FormdogProbe::feed_interval(*form), 5);
    EXPECT_EQ(stored_interval(), 5);
    EXPECT_EQ(why_count(), 1);
    in_setup<QLineEdit>("Text21")->setText(QStringLiteral("30"));
    // Editing the seconds box turns nothing more off, so no line is added.
    EXPECT_EQ(why_count(), 1) << "nothing more went off";
    in_setup<QRadioButton>("Option10")->click();
    in_setup<QRadioButton>("Option14")->click();
    EXPECT_EQ(interval_options(), "-d -d -d SE ");
    // Leaving custom seconds and choosing it again turns the others off anew, which adds a second
    // line.
    EXPECT_EQ(why_count(), 2);
}

TEST_F(FormdogDialogsTest, AClosedSetupDialogComesBackEmptyAndTheIntervalsStay) {
    start();
    open_setup();
    in_setup<QRadioButton>("Option7")->click();
    in_setup<QRadioButton>("Option4")->click();
    // The choices changed the dialog's parameter frame away from its default.
    EXPECT_EQ(setup()->param_frame().dog_switch, 0x05);
    setup()->close();
    // close only schedules deletion, so the deferred delete is flushed before setup() can return
    // null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(setup(), nullptr);
    open_setup();
    EXPECT_EQ(setup()->param_frame(), ParamFrame{});
    EXPECT_FALSE(in_setup<QRadioButton>("Option7")->isChecked());
    // The reopened dialog starts from a default frame with no reset time checked, yet the main
    // window keeps the 180 s that Option7 chose.
    EXPECT_EQ(interval_options(), "-E SE -d -d ");
}

// Enter on the focused 设置 opens the setup dialog: centred on the main window, but a main
// window at the top of the screen is shorter than the dialog, which would stick out above the
// screen and opens wholly on it instead.
TEST_F(FormdogDialogsTest, EnterOnTheFocusedButtonOpensTheSetupDialogOnTheScreen) {
    // Installs the handler that makes Enter press the focused button.
    enter_presses_focused_button(*QCoreApplication::instance());
    start();
    // y = 0 puts the main window at the top of the screen.
    form->move(600, 0);
    form->show();
    QApplication::setActiveWindow(form.get());
    ctl("Command1")->setFocus(Qt::TabFocusReason);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget(), &enter);
    ASSERT_NE(setup(), nullptr);
    EXPECT_TRUE(setup()->isVisible());
    const QRect screen = form->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(setup()->frameGeometry())) << setup()->frameGeometry().y();
    // The dialog is moved down onto the screen's top edge, but stays horizontally centred on the
    // main window within 1 px.
    EXPECT_EQ(setup()->frameGeometry().top(), screen.top());
    EXPECT_LE(std::abs(setup()->frameGeometry().center().x() - form->frameGeometry().center().x()),
              1);
    EXPECT_GT(setup()->height(), form->height());  // it would have stuck out when centred
}

TEST_F(FormdogDialogsTest, ResetWiringTestEndsTheProgramAfterItsTwoBytes) {
    start();
    open_setup();
    // Clearing the writes leaves only the bytes that Command4 sends.
    serial.writes.clear();
    // The click sends its bytes and then ends the program through the fake ender, which throws
    // ProgramEnded.
    EXPECT_THROW(setup()->Command4_Click(), ProgramEnded);
    EXPECT_EQ(serial.bytes(), (std::vector<std::uint8_t>{0x15, 0x20}));
}

TEST_F(FormdogDialogsTest, AboutOpensTheAboutBoxBesideTheWindow) {
    start();
    trigger("english");
    trigger("About");
    auto* box = form->findChild<QWidget*>(QStringLiteral("aboutbox"));
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    // The about box does not block the main window.
    EXPECT_FALSE(box->isModal());
    EXPECT_EQ(control<QLabel>(*box, "Label1")->text().toStdString(), "Duvova feed dog tool v1.50");
}

// The settings button opens one dialog on the program folder's vudizoda.conf; its captions follow
// the language menu while it is open, and a save lands beside dog.ini.
TEST_F(FormdogDialogsTest, SettingsButtonOpensTheConfDialogOnTheProgramFolder) {
    std::ofstream(m_folder / "vudizoda.conf") << "# mine\nfailures_before_reset = 3\n";
    start();
    ctl<QPushButton>("Command12")->click();
    // A second click must not open a second dialog.
    ctl<QPushButton>("Command12")->click();
    const auto dialogs = form->findChildren<QWidget*>(QStringLiteral("ConfDialog"));
    ASSERT_EQ(dialogs.size(), 1);
    QWidget* dialog = dialogs[0];
    EXPECT_TRUE(dialog->isVisible());
    auto* failures = control<QLineEdit>(*dialog, "failures_before_reset");
    EXPECT_EQ(failures->text().toStdString(), "3");
    trigger("english");
    EXPECT_EQ(dialog->windowTitle().toStdString(), "More settings");
    EXPECT_EQ(failures->accessibleName().toStdString(), "Failed cycles before reset");
    failures->setText("4");
    control<QPushButton>(*dialog, "Command1")->click();
    // The save lands in the program folder beside dog.ini, and the comment line is kept.
    EXPECT_EQ(read_file(m_folder / "vudizoda.conf"), "# mine\nfailures_before_reset = 4\n");
    // A successful save shows no message.
    EXPECT_EQ(messages.shown, std::vector<std::string>{});
}

}  // namespace
}  // namespace vudizoda::testing
