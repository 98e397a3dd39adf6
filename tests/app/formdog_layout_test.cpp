// Every text of the main window read whole: the text boxes at their longest values and the
// schedule grid with all its slots, in every language.
#include <QCheckBox>
#include <QFontMetrics>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableWidget>
#include <fstream>

#include "supervisor/settings_file.h"
#include "formdog_fixture.h"

namespace vudizoda::testing {
namespace {

class FormdogLayoutTest : public FormdogTest {
protected:
    void start_in(std::uint8_t code) {
        Settings s;
        s.feed_interval = 60;
        s.language_code = code;
        std::ofstream(m_folder / "dog.ini", std::ios::binary | std::ios::trunc)
            << encode_settings(s);
        start();
    }
};

// A box shows a text whole when its end is reached without scrolling: the cursor after the
// last character stands one text's advance right of the cursor before the first.
int scrolled_by(QLineEdit* box, const QString& text) {
    box->setText(text);
    box->setCursorPosition(0);
    box->grab();  // the box decides its scrolling when it paints
    const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    box->setCursorPosition(static_cast<int>(text.size()));
    box->grab();
    const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
    return QFontMetrics(box->font()).horizontalAdvance(text) - (end - start);
}

TEST_F(FormdogLayoutTest, TextBoxesShowTheirLongestValuesWholeInEveryLanguage) {
    const struct {
        const char* box;
        const char* value;
    } cases[] = {
        {"Text3", "192.168.100.200"},  // cut to "192.168.100.2" once
        {"Text3", "255.255.255.255"},
        {"Text2", "systemd-journal"},  // as long as a process name the kernel keeps
        {"Text4", "\\\\SERVER\\log"},
        {"Text5", "-1439"},  // the off minutes: a power-on a day before the power-off
    };
    for (std::uint8_t code : {0, 1, 2, 3}) {
        SCOPED_TRACE(int(code));
        start_in(code);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.value);
            EXPECT_LE(std::abs(scrolled_by(ctl<QLineEdit>(c.box), QString::fromUtf8(c.value))), 1);
        }
        // Longer names scroll, and are kept whole.
        const QString long_name = QStringLiteral("a-process-name-of-32-characters!");
        ctl<QLineEdit>("Text2")->setText(long_name);
        EXPECT_EQ(ctl<QLineEdit>("Text2")->text(), long_name);
        // The boxes stay inside the window, clear of one another.
        EXPECT_LE(ctl("Text3")->geometry().right(), ctl("Text1")->x());
        EXPECT_LE(ctl("Text2")->geometry().right(), ctl("Text1")->x());
        EXPECT_LT(ctl("Text4")->geometry().right(), ctl("client")->width());
        form.reset();
    }
}

// Wide, the grid shows all sixteen slots and both header lines without scrolling, even when
// the current cell is in slot 16, and nothing under it is covered or cut off by the window.
TEST_F(FormdogLayoutTest, ScheduleGridShowsEverySlotWhole) {
    start_in(2);
    ctl<QCheckBox>("Check5")->setChecked(true);
    auto* grid = ctl<QTableWidget>("MSHFlexGrid1");
    const QAbstractItemView* view = grid;  // where the size hints are public
    for (int day = 1; day <= 7; ++day)
        grid->setItem(16, day, new QTableWidgetItem(QStringLiteral("23:59-重启")));
    grid->setCurrentCell(16, 7);
    grid->scrollTo(grid->currentIndex());
    EXPECT_EQ(grid->verticalScrollBar()->value(), 0);
    EXPECT_EQ(grid->horizontalScrollBar()->value(), 0);
    EXPECT_GE(grid->viewport()->height(), grid->rowViewportPosition(16) + grid->rowHeight(16));
    EXPECT_GE(grid->viewport()->width(), grid->columnViewportPosition(7) + grid->columnWidth(7));
    for (int day = 1; day <= 7; ++day)
        EXPECT_GE(grid->columnWidth(day), view->sizeHintForColumn(day)) << day;

    const QWidget* client = ctl("client");
    EXPECT_LE(grid->geometry().right(), client->width());
    for (const char* below : {"Label7", "Text5", "Command11"}) {
        EXPECT_GT(ctl(below)->y(), grid->geometry().bottom()) << below;
        EXPECT_LE(ctl(below)->geometry().bottom(), client->height()) << below;
    }
}

}  // namespace
}  // namespace vudizoda::testing
