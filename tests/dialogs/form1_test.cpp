/*
 * Drives the setup dialog through its radio buttons, seconds field, scroll bar and buttons against
 * a fake host. It checks the parameter frame each choice writes, the interval couplings signalled
 * to the main window, the messages shown, and the bytes and waits sent to the fake serial port.
 * The fixture builds a fresh dialog before every test and records each feed_intervals_coupled
 * emission. Each test therefore reads couplings and host state that hold only what its own clicks
 * produced.
 */
#include "dialogs/form1.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <memory>

#include "dialog_test_helpers.h"
#include "dialogs/wiring_help.h"
#include "dialogs/wiring_tests.h"
#include "fake_dialog_host.h"
#include "lang/language_switch.h"
#include "screen_reader.h"
#include "link/custom_seconds.h"

namespace vudizoda::testing {
namespace {

// The message shown when Send is pressed before every group has a choice; it is compared in full,
// so it must match the dialog's text byte for byte.
constexpr const char* kIncomplete =
    "参数没设定完， 看门狗开关控制/控制方式/重启时间/重启方式 等都必须设置";

// Three combinations of an interval option's two flags, used to build every expected coupling
// below.
constexpr IntervalOptionState on{true, true}, offered{false, true}, off{false, false};

class Form1Test : public ::testing::Test {
protected:
    void SetUp() override { open(); }
    // Replacing the unique_ptr destroys the previous dialog, and clearing the recorder means a
    // reopened dialog's couplings start from none.
    void open() {
        form = std::make_unique<Form1>(host);
        couplings.clear();
        QObject::connect(form.get(), &Form1::feed_intervals_coupled,
                         [this](const IntervalCoupling& c) { couplings.push_back(c); });
    }
    QRadioButton* option(const char* name) { return child<QRadioButton>(form.get(), name); }
    void click(const char* name) { option(name)->click(); }
    QLineEdit* text21() { return child<QLineEdit>(form.get(), "Text21"); }
    // Reads reset_time as the dialog holds it at this moment, without sending anything.
    std::uint8_t reset_time() const { return form->param_frame().reset_time; }

    FakeDialogHost host;
    std::unique_ptr<Form1> form;
    std::vector<IntervalCoupling> couplings;
};

TEST_F(Form1Test, OpensWithNothingChosenSixtySecondsAndTheDefaultFrame) {
    for (const char* name :
         {"Option1", "Option2", "Option3", "Option4", "Option5", "Option6", "Option7", "Option8",
          "Option9", "Option10", "Option11", "Option12", "Option13", "Option14"})
        EXPECT_FALSE(option(name)->isChecked()) << name;
    EXPECT_EQ(text21()->text(), QStringLiteral("60"));
    EXPECT_EQ(child<QScrollBar>(form.get(), "HScroll1")->value(), 60);
    // Even with no option checked, the dialog opens holding the default-constructed frame.
    EXPECT_EQ(form->param_frame(), ParamFrame{});
    EXPECT_TRUE(couplings.empty());
    EXPECT_TRUE(host.shown.shown.empty());
    // The dialog must delete itself when it is closed.
    EXPECT_TRUE(form->testAttribute(Qt::WA_DeleteOnClose));
    EXPECT_EQ(form->windowTitle(), QStringLiteral("看门狗设置器"));
}

TEST_F(Form1Test, EveryOptionWritesItsFieldAtOnce) {
    struct Case {
        const char* option;
        // Pointer to the frame member the option should change, so that one loop can check all
        // four fields.
        std::uint8_t ParamFrame::*field;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"Option4", &ParamFrame::dog_switch, 0x05},   {"Option3", &ParamFrame::dog_switch, 0x02},
        {"Option1", &ParamFrame::feed_mode, 0x07},    {"Option5", &ParamFrame::feed_mode, 0x0A},
        {"Option6", &ParamFrame::feed_mode, 0x0C},    {"Option9", &ParamFrame::reset_time, 0x0D},
        {"Option2", &ParamFrame::reset_time, 0x0E},   {"Option7", &ParamFrame::reset_time, 0x11},
        {"Option8", &ParamFrame::reset_time, 0x14},   {"Option10", &ParamFrame::reset_time, 0x19},
        {"Option11", &ParamFrame::reset_time, 0x1B},  {"Option14", &ParamFrame::reset_time, 0x7C},
        {"Option12", &ParamFrame::reset_style, 0x1E}, {"Option13", &ParamFrame::reset_style, 0x15},
    };
    // All clicks land on the same dialog, but each case checks its field right after its own
    // click, so a later option in the same group cannot hide an earlier one.
    for (const Case& c : cases) {
        click(c.option);
        EXPECT_EQ(form->param_frame().*c.field, c.value) << c.option;
    }
}

TEST_F(Form1Test, ResetTimesCoupleTheMainWindowsFeedIntervals) {
    // Main window Option1 (60 s), Option2 (180 s), Option3 (300 s), Option4 (5 s).
    const std::pair<const char*, IntervalCoupling> cases[] = {
        {"Option9", {on, off, off, off}},
        {"Option2", {on, off, off, off}},
        {"Option7", {offered, on, off, off}},
        {"Option8", {offered, on, offered, off}},
        {"Option10", {offered, offered, on, offered}},
        {"Option11", {offered, offered, on, offered}},
        // Custom seconds feed every 5 s: a 60-second feed would miss an 8..60 s reset time.
        {"Option14", {{off, off, off, on}, kCustomSecondsIntervalsOff}},
    };
    // The recorder is cleared before each click, so each reset-time click must produce exactly one
    // coupling of its own.
    for (const auto& [name, expected] : cases) {
        couplings.clear();
        click(name);
        ASSERT_EQ(couplings.size(), 1u) << name;
        EXPECT_EQ(couplings[0], expected) << name;
    }
    couplings.clear();
    // The dog switch, reset style and feed mode groups must emit no coupling at all.
    click("Option3");
    click("Option13");
    click("Option5");
    EXPECT_TRUE(couplings.empty()) << "only reset times touch the main window";
}

TEST_F(Form1Test, SendRefusesUntilEveryGroupHasAChoice) {
    // Pressing Send with nothing chosen, and again with three of the four groups chosen, shows the
    // incomplete message each time and writes no byte.
    child<QPushButton>(form.get(), "Command1")->click();
    click("Option3");
    click("Option1");
    click("Option13");  // three groups, no reset time
    child<QPushButton>(form.get(), "Command1")->click();
    EXPECT_EQ(host.shown.shown, (std::vector<std::string>{kIncomplete, kIncomplete}));
    EXPECT_TRUE(host.serial.writes.empty());
}

TEST_F(Form1Test, SendTransmitsTheFrameTheClicksLeft) {
    // on, serial port, 10 minutes, power cut: style before time, a second more before 0x31.
    click("Option3");
    click("Option1");
    click("Option7");
    click("Option12");
    form->Command1_Click();
    EXPECT_EQ(host.serial.bytes(), (std::vector<std::uint8_t>{0x02, 0x07, 0x1E, 0x11, 0x31}));
    // Five bytes at two one-second waits each, plus one more before 0x31, gives exactly eleven
    // waits.
    EXPECT_EQ(host.fake_sleeper.waits, std::vector<int>(11, 1000));
    EXPECT_EQ(host.shown.shown,
              (std::vector<std::string>{kSendParametersReady, kSendParametersDone}));
}

// Chosen without the mouse, the way a screen reader does: the board gets what the dialog shows
// (off, HDD LED, 10 minutes, power cut), and the main window follows the reset time.
TEST_F(Form1Test, ChoicesMadeThroughTheScreenReaderAreTheOnesSent) {
    for (const char* name : {"Option4", "Option5", "Option7", "Option12"})
        toggle_as_screen_reader(option(name));
    for (const char* name : {"Option4", "Option5", "Option7", "Option12"})
        EXPECT_TRUE(option(name)->isChecked()) << name;
    // Of the four options, only Option7 is a reset time, so exactly one coupling is expected: the
    // same one a click on Option7 gives.
    ASSERT_EQ(couplings.size(), 1u);
    EXPECT_EQ(couplings[0], (IntervalCoupling{offered, on, off, off}));
    form->Command1_Click();
    // Compared with the clicked frame above, choosing Option4 and Option5 changes only the first
    // two bytes.
    EXPECT_EQ(host.serial.bytes(), (std::vector<std::uint8_t>{0x05, 0x0A, 0x1E, 0x11, 0x31}));
}

TEST_F(Form1Test, EditingTheSecondsOverridesAChosenResetTimeWhileItStaysSelected) {
    click("Option3");
    click("Option6");
    click("Option7");
    click("Option13");
    // Setting the seconds text couples the main window exactly as Option14 does, yet Option7 stays
    // checked and Option14 stays unchecked.
    text21()->setText(QStringLiteral("21"));
    EXPECT_TRUE(option("Option7")->isChecked());
    EXPECT_FALSE(option("Option14")->isChecked());
    EXPECT_EQ(couplings.back(), (IntervalCoupling{{off, off, off, on}, kCustomSecondsIntervalsOff}));
    form->Command1_Click();
    // The fourth byte comes from the typed 21 seconds, not from Option7's 0x11.
    EXPECT_EQ(host.serial.bytes(), (std::vector<std::uint8_t>{0x02, 0x0C, 0x15, 0x55, 0x31}));
}

TEST_F(Form1Test, TypingChecksEveryChange) {
    // clear() and the two inserts change the text three times: to empty, to 3, then to 30. Empty
    // is refused as not a number and 3 as out of range, while 30 is accepted without a message.
    text21()->clear();
    text21()->insert(QStringLiteral("3"));
    text21()->insert(QStringLiteral("0"));
    EXPECT_EQ(host.shown.shown,
              (std::vector<std::string>{kCustomSecondsNotANumber, kCustomSecondsOutOfRange}));
    EXPECT_EQ(reset_time(), 0x5E);
    EXPECT_EQ(couplings.size(), 3u) << "refused numbers couple the main window too";
}

TEST_F(Form1Test, RefusedSecondsKeepTheEarlierResetTime) {
    // abc is refused. Clicking Option14 then checks the field's text again, which accounts for the
    // second not-a-number message expected below.
    text21()->setText(QStringLiteral("abc"));
    click("Option14");
    EXPECT_EQ(reset_time(), 0x14) << "the default, nothing chosen since opening";
    click("Option2");
    // 255 is refused, so reset_time keeps the 0x0E that Option2 wrote.
    text21()->setText(QStringLiteral("255"));
    EXPECT_EQ(reset_time(), 0x0E);
    // Ten thousand nines overflow any integer type, yet they count as out of range, as -12 does,
    // rather than as not a number.
    text21()->setText(QString(10000, QLatin1Char('9')));
    text21()->setText(QStringLiteral("-12"));
    EXPECT_EQ(reset_time(), 0x0E);
    EXPECT_EQ(host.shown.shown,
              (std::vector<std::string>{kCustomSecondsNotANumber, kCustomSecondsNotANumber,
                                        kCustomSecondsOutOfRange, kCustomSecondsOutOfRange,
                                        kCustomSecondsOutOfRange}));
}

TEST_F(Form1Test, ScrollBarWritesTheSecondsAndSelectsCustom) {
    // 8 is accepted with no message. Moving the bar to it fills in the text, selects Option14 and
    // writes the frame at once.
    child<QScrollBar>(form.get(), "HScroll1")->setValue(8);
    EXPECT_EQ(text21()->text(), QStringLiteral("8"));
    EXPECT_TRUE(option("Option14")->isChecked());
    EXPECT_EQ(reset_time(), 0x48);
    EXPECT_TRUE(host.shown.shown.empty());
}

TEST_F(Form1Test, ReopeningClearsChoicesAndResetsTheFrame) {
    click("Option4");
    click("Option10");
    text21()->setText(QStringLiteral("40"));
    // open() replaces the dialog with a new one, so none of the choices or the typed 40 may
    // survive.
    open();
    EXPECT_EQ(form->param_frame(), ParamFrame{});
    EXPECT_FALSE(option("Option4")->isChecked());
    EXPECT_EQ(text21()->text(), QStringLiteral("60"));
}

TEST_F(Form1Test, HelpShowsItsCrBreaksAsLinesAndEnglishInEightPoints) {
    QLabel* label1 = child<QLabel>(form.get(), "Label1");
    QLabel* label2 = child<QLabel>(form.get(), "Label2");
    // The label's starting size is kept so the final check can prove the 8-point size is a change
    // and not the default.
    const int design_size = label1->font().pointSize();
    // Code 7 has no help text, so both labels end up empty.
    form->fill_help(7);
    EXPECT_TRUE(label1->text().isEmpty());
    EXPECT_TRUE(label2->text().isEmpty());

    form->fill_help(2);
    // The labels hold the texts exactly, CR alone between lines ...
    EXPECT_EQ(label1->text().toStdString(), help::test_descriptions(2));
    EXPECT_EQ(label2->text().toStdString(), help::header_pin_guide(2));
    EXPECT_EQ(label1->font().pointSize(), 8);
    EXPECT_EQ(label2->font().pointSize(), 8);
    // ... and lay each CR out as a line break: 7 lines for Label1, 11 for Label2.
    const int line = QFontMetrics(label1->font()).lineSpacing();
    EXPECT_GE(label1->heightForWidth(label1->width()), 7 * line);
    EXPECT_GE(label2->heightForWidth(label2->width()), 11 * line);

    form->fill_help(1);  // the dialog stayed open: the labels keep 8 points
    // Code 1's descriptions also begin with the lone CR that gives the empty first line.
    EXPECT_TRUE(label1->text().startsWith(QStringLiteral("\r喂狗测试：")));
    EXPECT_EQ(label1->font().pointSize(), 8);
    EXPECT_NE(design_size, 8);
}

// The pin guide's first line keeps clear of its frame's top edge under the title, whatever the
// language puts there.
TEST_F(Form1Test, PinGuideStartsInsideItsFrame) {
    QGroupBox* frame7 = child<QGroupBox>(form.get(), "Frame7");
    QLabel* label2 = child<QLabel>(form.get(), "Label2");
    for (std::uint8_t code : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(code));
        // Code 0 keeps the captions the dialog opened with. The other codes switch the same
        // dialog's captions first, so each pass starts from the previous language's layout.
        if (code != 0) lang::switch_setup_captions(form.get(), code);
        form->fill_help(code);
        EXPECT_GE(label2->y(), frame7->contentsRect().top() + 2);
        EXPECT_LE(label2->geometry().bottom(), frame7->contentsRect().bottom());
    }
}

TEST_F(Form1Test, HddLedTestSendsItsToggleWithBothMessagesEveryTime) {
    // Each expected explanation is the wiring text with " 33" appended, as the dialog shows it.
    const std::string first = std::string(wiring::kHddLedExplanation) + " 33";
    child<QPushButton>(form.get(), "Command3")->click();
    child<QPushButton>(form.get(), "Command3")->click();
    // Two clicks give two identical sends and two identical message pairs; nothing makes the
    // second click differ.
    EXPECT_EQ(host.serial.bytes(), (std::vector<std::uint8_t>{0x21, 0x21}));
    EXPECT_EQ(host.shown.shown,
              (std::vector<std::string>{first, wiring::kHddLedSent, first, wiring::kHddLedSent}));
}

TEST_F(Form1Test, ResetAndPowerTestsSendThenEndTheProgramAtOnce) {
    struct Case {
        void (Form1::*handler)();
        const char* explanation;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {&Form1::Command4_Click, wiring::kResetExplanation, {0x15, 0x20}},
        {&Form1::Command5_Click, wiring::kPowerExplanation, {0x24}},
    };
    for (const Case& c : cases) {
        // Each handler gets its own dialog and host, so its bytes, messages and waits start empty.
        FakeDialogHost h;
        Form1 f(h);
        // Ending the program surfaces here as a ProgramEnded exception carrying a status, so
        // reaching the next line means the handler returned.
        try {
            (f.*c.handler)();
            ADD_FAILURE() << "the program should have ended";
        } catch (const ProgramEnded& e) {
            EXPECT_EQ(e.status, 0);
        }
        EXPECT_EQ(h.serial.bytes(), c.bytes);
        EXPECT_EQ(h.shown.shown, (std::vector<std::string>{std::string(c.explanation) + " 33"}));
        // Two waits per byte: the reset test's two bytes give four, the power test's single byte
        // gives two.
        EXPECT_EQ(h.fake_sleeper.waits.size(), 2 * c.bytes.size());
    }
}

}  // namespace
}  // namespace vudizoda::testing
