/*
 * Exercises the feed-test dialog against a fake host whose clock moves as bytes are sent. It
 * checks the log it builds newest first, its captions for each language code, the manual and
 * automatic feed buttons, the interval timer and show_instance's single window. Each test opens
 * its dialog with open(), and TearDown deletes it. A test that gets its dialog another way must
 * store it in form.
 */
#include "dialogs/form2.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "dialog_test_helpers.h"
#include "fake_dialog_host.h"
#include "screen_reader.h"

namespace vudizoda::testing {
namespace {

// The fake clock starts at 01-01-2018 08:30:45 and each byte takes two seconds.
class Form2Test : public ::testing::Test {
protected:
    // Deleting a null pointer does nothing, so a test that never opens a dialog tears down
    // cleanly.
    void TearDown() override { delete form; }
    void open(std::uint8_t code) {
        host.code = code;
        form = new Form2(host);
    }
    void press(const char* name) { child<QPushButton>(form, name)->click(); }
    std::string log() const { return form->log_text().toStdString(); }

    FakeDialogHost host;
    Form2* form = nullptr;
};

TEST_F(Form2Test, OpensStoppedAtTenSecondsWithTheHeading) {
    open(1);
    // Log entries end in LF CR pairs, not CR LF.
    EXPECT_EQ(log(), "发送日志:01-01-2018 08:30:45\n\r\n\r");
    EXPECT_EQ(form->windowTitle(), QStringLiteral("喂狗测试"));
    EXPECT_EQ(child<QRadioButton>(form, "Option2")->text(), QStringLiteral("10秒"));
    EXPECT_TRUE(child<QRadioButton>(form, "Option2")->isChecked());
    EXPECT_EQ(form->timer()->interval(), 10000);
    EXPECT_FALSE(form->timer()->isActive());
}

TEST_F(Form2Test, ManualFeedPutsBothLinesInFrontAndShowsTheFirstBeforeSending) {
    open(2);
    QString shown_while_sending;
    // Runs just before the byte goes out and keeps what the text box shows at that moment.
    host.before_send = [&](std::uint8_t) {
        shown_while_sending = child<QPlainTextEdit>(form, "Text1")->toPlainText();
    };
    press("Command1");
    // Newest first: the after-send line, two seconds later, then the before-send line, then the
    // opening heading. Each new pair is put in front of what was there.
    EXPECT_EQ(log(),
              "\n\rWatch the dog's led and show the dog's success 01-01-2018 08:30:47\n\r\n\r\n\r"
              "send the feed dog command...01-01-2018 08:30:45\n\r\n\r"
              "send log:01-01-2018 08:30:45\n\r\n\r");
    EXPECT_TRUE(shown_while_sending.startsWith(
        QStringLiteral("send the feed dog command...01-01-2018 08:30:45")));
    EXPECT_EQ(host.serial.bytes(), (std::vector<std::uint8_t>{0x30}));
    // Only CR LF breaks a line on screen, as in the program's other text boxes.
    EXPECT_EQ(child<QPlainTextEdit>(form, "Text1")->toPlainText(),
              QStringLiteral("Watch the dog's led and show the dog's success 01-01-2018 08:30:47\n"
                             "\nsend the feed dog command...01-01-2018 08:30:45\n"
                             "send log:01-01-2018 08:30:45\n"));
}

TEST_F(Form2Test, AutoFeedRunsTheTimerAndAManualFeedStopsIt) {
    open(1);
    press("Command2");
    EXPECT_TRUE(form->timer()->isActive());
    press("Command1");
    EXPECT_FALSE(form->timer()->isActive());
    // Starting auto feed sends a 0x30 at once, and the manual feed sends another.
    EXPECT_EQ(host.serial.bytes(), (std::vector<std::uint8_t>{0x30, 0x30}));
}

TEST_F(Form2Test, AutoFeedTicksComeOneIntervalApartWhateverTheFeedTakes) {
    open(1);
    press("Command2");  // fed at 08:30:45, sent by 08:30:47
    for (int i = 0; i < 3; ++i) {
        // After the first send the clock reads 08:30:47, and +10 s gives the 08:30:57 tick. That
        // tick's send ends at 08:30:59, and +10 s reaches 08:31:09, yet the expected stamp is
        // 08:31:07. Stamps count whole intervals from the first tick, not from the clock.
        host.fake_clock.advance_ms(form->timer()->interval());  // the timer runs out
        form->Timer1_Timer();
    }
    std::vector<std::string> ticks;  // newest first
    const std::string tick = "10  秒过去... 01-01-2018 ";
    // Takes the eight-character time after each tick prefix in log order, which is newest first.
    for (auto at = log().find(tick); at != std::string::npos; at = log().find(tick, at + 1))
        ticks.push_back(log().substr(at + tick.size(), 8));
    EXPECT_EQ(ticks, (std::vector<std::string>{"08:31:17", "08:31:07", "08:30:57"}));
    // Four sends: the one that starts auto feeding, plus one per tick.
    EXPECT_EQ(host.serial.bytes(), std::vector<std::uint8_t>(4, 0x30));
}

TEST_F(Form2Test, IntervalChoiceChangesTheRunningTimerAndTheTickLine) {
    open(3);
    press("Command2");
    child<QRadioButton>(form, "Option5")->click();
    EXPECT_TRUE(form->timer()->isActive());
    EXPECT_EQ(form->timer()->interval(), 60000);
    const std::string before = log();
    // Ticked by hand without moving the clock, so the tick and before-send lines carry 08:30:47,
    // where the start feed left the clock.
    form->Timer1_Timer();
    // Newest first: after sending, before sending, the tick.
    EXPECT_EQ(log(),
              "\n\r觀察狗燈有急閃，表示餵狗成功 01-01-2018 08:30:49\n\r\n\r\n\r"
              "發出餵狗指令... 01-01-2018 08:30:47\n\r\n\r"
              "60  秒過去... 01-01-2018 08:30:47\n\r\n\r" +
                  before);
    EXPECT_TRUE(form->timer()->isActive());
}

TEST_F(Form2Test, AnIntervalChosenThroughTheScreenReaderIsTheOneUsed) {
    open(1);
    press("Command2");
    toggle_as_screen_reader(child<QRadioButton>(form, "Option5"));
    EXPECT_EQ(form->timer()->interval(), 60000);
}

TEST_F(Form2Test, OtherCodesKeepBilingualCaptionsAndWordlessLines) {
    // Code 0 gives bilingual captions, an empty log heading, and log lines that hold only their
    // time stamps.
    open(0);
    EXPECT_EQ(form->windowTitle(), QStringLiteral("喂狗测试/Feed dog test"));
    EXPECT_EQ(child<QPushButton>(form, "Command2")->text(), QStringLiteral("自动喂狗/AUTO"));
    EXPECT_EQ(child<QRadioButton>(form, "Option4")->text(), QStringLiteral("30秒钟/sec"));
    EXPECT_EQ(log(), "");
    press("Command1");
    EXPECT_EQ(log(), "\n\r01-01-2018 08:30:47\n\r\n\r\n\r01-01-2018 08:30:45\n\r\n\r");
}

TEST_F(Form2Test, OneAtATimeAndReopenedAfresh) {
    host.code = 1;
    Form2* first = Form2::show_instance(host);
    EXPECT_EQ(Form2::show_instance(host), first);
    child<QRadioButton>(first, "Option4")->click();
    EXPECT_EQ(first->timer()->interval(), 30000);
    first->close();  // deleted later, by the event loop
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // After the deletion, show_instance builds a new dialog back at 10 s with Option2 checked, not
    // the closed one's 30 s. It is kept in form so TearDown deletes it.
    form = Form2::show_instance(host);
    EXPECT_EQ(form->timer()->interval(), 10000);
    EXPECT_TRUE(child<QRadioButton>(form, "Option2")->isChecked());
}

}  // namespace
}  // namespace vudizoda::testing
