// The language of the main window: captions read back from the running widgets.
#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <fstream>
#include <utility>

#include "supervisor/settings_file.h"
#include "formdog_fixture.h"

namespace vudizoda::testing {
namespace {

// The nine texts that change with the language, one field for each control that expect_captions
// compares, in the same order.
struct Captions {
    const char* title;
    const char* option1;
    const char* option4;
    const char* frame1;
    const char* label1;
    const char* check3;
    const char* label5;
    const char* command3;
    const char* label6;
};

// What the window shows when the stored code is outside 1..3; the start-up test expects it for
// codes 0 and 7.
const Captions kDesign{
    "Duvova喂狗器", "1分钟",     "5秒",
    "喂狗时间间距", "喂狗倒数:", "监控服务器IP",
    "信息窗口",     "保存log",   "看门狗不是电脑一死机就重启，是要等够重启时间才重启"};
// Language code 1: the start-up case 1 and the "chinese" menu item both lead here, and the menu
// test reads back code 1.
const Captions kSimplified{
    "Duvova喂狗器", "1 分钟",      "5秒",
    "喂狗时间间距", "  倒数:",     "连接中断重启",
    "事件信息",     "保存log文件", "看门狗不是电脑一死机就重启，是要等够重启时间才重启"};
// Language code 2, reached through the "english" menu item.
const Captions kEnglish{
    "Duvova feed dog tool",
    "1 min",
    "5 sec",
    "feed dog time step",
    "Count down:",
    "Connect SERVER IP lost reset",
    "Message",
    "Save log file",
    "The watchdog is not be reseted as dead, it is to wait enough to reset the reset_time"};
// Language code 3, reached through the "big5" menu item.
const Captions kTraditional{"Duvova餵狗器", "1 分鐘",
                            "5秒",          "餵狗時間間距",
                            "  倒數:",      "連接中斷重啟",
                            "事件信息",  // as in Simplified Chinese
                            "保存log文件",  "看門狗不是電腦壹死機就重啟，是要等夠重啟時間才重啟"};

// Builds on FormdogTest, which supplies form, ctl, start and the settings folder m_folder.
class FormdogLanguageTest : public FormdogTest {
protected:
    // Each caption is turned to UTF-8 with toStdString before it is compared with the table's char
    // literals.
    void expect_captions(const Captions& c) {
        EXPECT_EQ(form->windowTitle().toStdString(), c.title);
        EXPECT_EQ(ctl<QRadioButton>("Option1")->text().toStdString(), c.option1);
        EXPECT_EQ(ctl<QRadioButton>("Option4")->text().toStdString(), c.option4);
        EXPECT_EQ(ctl<QGroupBox>("Frame1")->title().toStdString(), c.frame1);
        EXPECT_EQ(ctl<QLabel>("Label1")->text().toStdString(), c.label1);
        EXPECT_EQ(ctl<QCheckBox>("Check3")->text().toStdString(), c.check3);
        EXPECT_EQ(ctl<QLabel>("Label5")->text().toStdString(), c.label5);
        EXPECT_EQ(ctl<QPushButton>("Command3")->text().toStdString(), c.command3);
        EXPECT_EQ(ctl<QLabel>("Label6")->text().toStdString(), c.label6);
        // Tooltips, menus and the rows without language texts never change.
        EXPECT_EQ(ctl<QRadioButton>("Option2")->toolTip().toStdString(),
                  "3分钟建议重启时间大于6分钟");
        // The menu item for a language keeps its own caption whatever language the window shows.
        EXPECT_EQ(form->findChild<QAction*>(QStringLiteral("big5"))->text().toStdString(),
                  "中文繁體");
        EXPECT_EQ(ctl<QLabel>("Label9")->text().toStdString(), "定时开关");
        EXPECT_EQ(ctl<QPushButton>("Command11")->text().toStdString(), "编辑");
    }
    // Every caption fits its control in the current language.
    void expect_nothing_cut() {
        // Only buttons and labels that do not wrap are measured, because a wrapping label may
        // rightly be narrower than its one-line size hint.
        for (QWidget* w : form->findChildren<QWidget*>()) {
            auto* label = qobject_cast<QLabel*>(w);
            if (!qobject_cast<QAbstractButton*>(w) && !(label && !label->wordWrap())) continue;
            // The object name is printed so a failure says which control cut its text.
            EXPECT_GE(w->width(), w->sizeHint().width()) << w->objectName().toStdString();
        }
    }
    // The file is read again from disk on each call, so the result is what the window last saved,
    // not what it holds in memory.
    std::uint8_t stored_code() const {
        return read_settings_file((m_folder / "dog.ini").string())->settings.language_code;
    }
    // Menu items are found by object name, for example "english", "big5" or "chinese".
    void trigger(const char* menu_item) {
        form->findChild<QAction*>(QString::fromLatin1(menu_item))->trigger();
    }
};

// The stored code is applied at start-up and written back; codes outside 1..3 (the 0 of a
// first start, a damaged 7) keep the design texts.
TEST_F(FormdogLanguageTest, StartUpAppliesTheStoredCode) {
    const struct {
        std::uint8_t code;
        const Captions* captions;
    } cases[] = {
        {0, &kDesign}, {1, &kSimplified}, {2, &kEnglish}, {3, &kTraditional}, {7, &kDesign}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.code));
        // Only the interval and the language are set; an interval of 60 keeps start-up from
        // changing the interval while the language is under test.
        Settings s;
        s.feed_interval = 60;
        s.language_code = c.code;
        // trunc replaces the previous case's file, so each start reads only this case's code.
        std::ofstream(m_folder / "dog.ini", std::ios::binary | std::ios::trunc)
            << encode_settings(s);
        start();
        expect_captions(*c.captions);
        expect_nothing_cut();
        // Even 0 and 7 come back unchanged, so start-up writes the code it read and not the
        // language it chose.
        EXPECT_EQ(stored_code(), c.code);
        // Destroying the window lets the next start() build a fresh one from the new file.
        form.reset();
    }
}

// A screen reader calls each box, list and grid by the caption beside it, in the language
// the window shows.
TEST_F(FormdogLanguageTest, BoxesListAndGridAreNamedByTheirCaptionsInTheLanguageShown) {
    start();
    form->show();  // the list and the grid are made when the window first shows
    // Each pair is a control and the caption widget whose current text must be that control's
    // accessible name.
    const std::pair<const char*, const char*> pairs[] = {
        {"Text3", "Check3"}, {"Text2", "Label3"}, {"Text4", "Check4"},       {"Text5", "Label7"},
        {"Check5", "Label9"}, {"Text1", "Label5"}, {"List1", "Check1"}, {"MSHFlexGrid1", "Label8"},
    };
    for (const char* language : {"english", "big5"}) {
        trigger(language);
        for (const auto& [control, caption] : pairs) {
            QWidget* c = ctl(caption);
            // A caption is either a button or a label, so the shown text comes from whichever of
            // the two casts succeeds.
            const QString shown = qobject_cast<QAbstractButton*>(c)
                                      ? qobject_cast<QAbstractButton*>(c)->text()
                                      : qobject_cast<QLabel*>(c)->text();
            // An empty caption would leave the name check with nothing to prove, so it stops the
            // test.
            ASSERT_FALSE(shown.isEmpty()) << caption;
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(ctl(control));
            ASSERT_TRUE(a) << control;
            EXPECT_EQ(a->text(QAccessible::Name), shown) << language << " " << control;
        }
    }
}

TEST_F(FormdogLanguageTest, MenuSwitchesAppliesSavesAndSurvivesARestart) {
    start();
    trigger("english");
    expect_captions(kEnglish);
    expect_nothing_cut();
    EXPECT_EQ(stored_code(), 2);
    trigger("big5");
    expect_captions(kTraditional);
    EXPECT_EQ(stored_code(), 3);
    trigger("chinese");
    expect_captions(kSimplified);
    // The second "chinese" leaves the stored code at 1, as checked on the next line.
    trigger("chinese");  // the active language again: same captions, saved again
    expect_captions(kSimplified);
    EXPECT_EQ(stored_code(), 1);
    trigger("english");

    // The last choice was English, so the fresh window must start in English from the saved code
    // 2.
    form.reset();
    start();
    expect_captions(kEnglish);
}

}  // namespace
}  // namespace vudizoda::testing
