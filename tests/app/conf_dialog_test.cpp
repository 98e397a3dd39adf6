// The settings dialog for vudizoda.conf: what it shows, what a save writes and keeps, what a
// refused value or a failed write leaves, and what a screen reader meets.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/conf_dialog.h"
#include "fake_dialog_host.h"
#include "screen_reader.h"
#include "temp_folder.h"

namespace vudizoda::testing {
namespace {

// Each test writes vudizoda.conf into a temporary folder and opens a ConfDialog on it over a fake
// host; `taken` counts how often a save handed its values over.
class ConfDialogTest : public ::testing::Test {
protected:
    std::string path() const { return (folder.path() / "vudizoda.conf").string(); }
    // Binary mode keeps the bytes exactly as written, so newline translation cannot differ from
    // what the dialog reads and rewrites.
    void write(const std::string& text) const { std::ofstream(path(), std::ios::binary) << text; }
    std::string read() const {
        std::ifstream in(path(), std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }
    ConfDialog& open(const std::string& at = {}) {
        // The first callback counts hand-overs. The second is read at each save, so a test can
        // change in_use while the dialog is open.
        dialog = std::make_unique<ConfDialog>(host, at.empty() ? path() : at, [this] { ++taken; },
                                              [this] { return in_use; });
        // A second open replaces the previous dialog, and the unique_ptr deletes it; a delete on
        // close would free it twice.
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);  // the test owns it
        return *dialog;
    }
    QLineEdit* box(const char* key) const {
        // Each box's object name is its conf key.
        return dialog->findChild<QLineEdit*>(QString::fromLatin1(key));
    }
    std::string value(const char* key) const { return box(key)->text().toStdString(); }
    void press_save() const {
        // Command1 is the save button.
        dialog->findChild<QPushButton*>(QStringLiteral("Command1"))->click();
    }

    TempFolder folder;
    FakeDialogHost host;
    std::unique_ptr<ConfDialog> dialog;
    int taken = 0;
    Settings in_use;  // dog.ini's settings the window runs on
};

TEST_F(ConfDialogTest, ShowsTheFilesValuesAndDefaultsWhereAbsent) {
    // check_timeout, reset_budget_per_day, log_keep_days and repair_command are absent, so their
    // boxes show the defaults 10, 0, 0 and empty.
    write("# mine\nfailures_before_reset = 3\nservers = gw 10.0.0.1:443\ncheck_command = a b\n");
    open();
    EXPECT_EQ(value("failures_before_reset"), "3");
    EXPECT_EQ(value("servers"), "gw 10.0.0.1:443");
    EXPECT_EQ(value("check_command"), "a b");
    EXPECT_EQ(value("check_timeout"), "10");
    EXPECT_EQ(value("reset_budget_per_day"), "0");
    EXPECT_EQ(value("log_keep_days"), "0");
    EXPECT_EQ(value("repair_command"), "");
}

TEST_F(ConfDialogTest, SaveWritesTheValuesKeepsCommentsAndUnknownKeysThenHandsThemOver) {
    write("# kept comment\nfuture_key = 7\nfailures_before_reset = 2\n");
    open();
    box("failures_before_reset")->setText("5");
    box("reset_budget_per_day")->setText(" 12 ");
    box("servers")->setText("gw:80");
    press_save();
    // The comment and the unknown key survive in place, and the edited key keeps its line. Newly
    // set keys are appended in form order, with the spaces round 12 trimmed. Boxes left at their
    // defaults add no line.
    EXPECT_EQ(read(),
              "# kept comment\nfuture_key = 7\nfailures_before_reset = 5\n"
              "reset_budget_per_day = 12\nservers = gw:80\n");
    EXPECT_EQ(taken, 1);
    // A successful save shows no message.
    EXPECT_EQ(host.shown.shown, std::vector<std::string>{});
}

TEST_F(ConfDialogTest, ARefusedValueIsNamedWithItsReasonAndNothingIsWritten) {
    const std::string before = "# c\nfailures_before_reset = 2\n";
    write(before);
    // host.code picks the language, and code 2 is the one whose wording the checks below look for.
    host.code = 2;
    open();
    // 9 is accepted, so only the two bad values are named; the check after the loop confirms the
    // message omits failures_before_reset.
    box("failures_before_reset")->setText("9");
    box("check_timeout")->setText("61");
    box("servers")->setText("gw:99999");
    press_save();
    EXPECT_EQ(read(), before);
    EXPECT_EQ(taken, 0);
    ASSERT_EQ(host.shown.shown.size(), 1u);
    const std::string& said = host.shown.shown[0];
    // Each refusal names the caption, key and value, plus the allowed range: 1 to 60 for the time
    // limit, 65535 as the highest port.
    for (const char* part : {"nothing was saved", "Command time limit (s): check_timeout = 61",
                             "from 1 to 60", "servers = gw:99999", "65535"})
        EXPECT_NE(said.find(part), std::string::npos) << part << " in " << said;
    EXPECT_EQ(said.find("failures_before_reset"), std::string::npos) << said;
}

// A limit in range, but one the feed interval in use leaves no time for: refused with what fits;
// the same limit fits a longer interval.
TEST_F(ConfDialogTest, ACommandLimitMustLeaveTheBoardItsResetTime) {
    write("check_command = db-alive\n");
    host.code = 2;
    in_use.feed_interval = 60;
    open();
    // 58 lies within 1 to 60, but with a 60 s interval the message offers at most 52, so 8 s of
    // the interval stay free.
    box("check_timeout")->setText("58");
    press_save();
    EXPECT_EQ(read(), "check_command = db-alive\n");
    ASSERT_EQ(host.shown.shown.size(), 1u);
    EXPECT_NE(host.shown.shown[0].find("Command time limit (s): check_timeout 58 s: with the 60 s "
                                       "feed interval"),
              std::string::npos)
        << host.shown.shown[0];
    EXPECT_NE(host.shown.shown[0].find("at most 52 s fits"), std::string::npos);
    // The refused box takes focus. Under a test platform the dialog may not be the active window,
    // and then focus cannot be checked.
    EXPECT_TRUE(box("check_timeout")->hasFocus() || !dialog->isActiveWindow());

    // The same open dialog now measures against 180 s, because in_use is read again when save is
    // pressed.
    in_use.feed_interval = 180;
    press_save();
    EXPECT_EQ(read(), "check_command = db-alive\ncheck_timeout = 58\n");
    EXPECT_EQ(taken, 1);
}

TEST_F(ConfDialogTest, AFailedWriteNamesTheFileAndTheReasonAndTheDialogStays) {
    // The folder "gone" is never created, so the write must fail.
    const std::string nowhere = (folder.path() / "gone" / "vudizoda.conf").string();
    open(nowhere);
    box("failures_before_reset")->setText("4");
    press_save();
    EXPECT_EQ(taken, 0);
    ASSERT_EQ(host.shown.shown.size(), 1u);
    EXPECT_NE(host.shown.shown[0].find(nowhere), std::string::npos) << host.shown.shown[0];
    EXPECT_EQ(value("failures_before_reset"), "4") << "what was typed is not lost";
}

TEST_F(ConfDialogTest, EveryControlIsNamedAndEveryBoxHasItsLabelInEachLanguage) {
    // Codes 0 to 3 are each opened and shown afresh, and each must pass both checks.
    for (std::uint8_t code : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(code));
        host.code = code;
        open().show();
        EXPECT_EQ(unnamed_controls(dialog.get()), std::vector<std::string>{});
        for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
            const auto* label =
                dialog->findChild<QLabel*>(QStringLiteral("Label_") + edit->objectName());
            ASSERT_NE(label, nullptr) << edit->objectName().toStdString();
            EXPECT_EQ(label->buddy(), edit);
            EXPECT_FALSE(label->text().isEmpty());
        }
    }
}

// Tab goes from box to box in the order shown, then to the buttons: no stop a screen reader
// has no name for (the scrolling area around the boxes).
TEST_F(ConfDialogTest, TabVisitsEveryBoxThenTheButtons) {
    open().show();
    std::vector<std::string> stops;
    // Walks the focus chain round from the dialog back to itself, keeping only stops that take
    // Tab, are visible in the dialog and are enabled.
    for (QWidget* w = dialog->nextInFocusChain(); w != dialog.get(); w = w->nextInFocusChain())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(dialog.get()) && w->isEnabled())
            stops.push_back(w->objectName().toStdString());
    EXPECT_EQ(stops, (std::vector<std::string>{"log_keep_days", "failures_before_reset",
                                               "reset_budget_per_day", "servers", "check_command",
                                               "check_timeout", "repair_command", "Command1",
                                               "Command2"}));
}

}  // namespace
}  // namespace vudizoda::testing
