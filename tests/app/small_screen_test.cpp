// A laptop at 125 %: 1366 x 768 is 1093 x 614 of Qt's pixels, less than the wide main window
// and the setup dialog need. They and the settings dialog open wholly on the screen, and the
// keyboard reaches every control, which scrolls into view.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTableWidget>

#include "dialogs/form1.h"
#include "formdog_fixture.h"

namespace vudizoda::testing {
namespace {

void press(QWidget* target, int key) {
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Where the keyboard works in a control: a grid's current cell, any other control whole.
QRect working_area(QWidget* window, QWidget* control) {
    QRect r(QPoint(), control->size());
    if (auto* grid = qobject_cast<QTableWidget*>(control))
        r = grid->visualRect(grid->currentIndex()).translated(grid->viewport()->pos());
    return r.translated(control->mapTo(window, QPoint()));
}

// Tab from control to control, as a keyboard user does, until the focus comes round again:
// where it works in each control it reaches is shown in the window.
std::vector<std::string> tab_through_hidden(QWidget* window) {
    QApplication::setActiveWindow(window);
    QKeyEvent into(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(window, &into);
    QWidget* first = QApplication::focusWidget();
    std::vector<std::string> hidden;
    QWidget* w = first;
    for (int i = 0; w && i < 80; ++i) {
        if (!window->rect().contains(working_area(window, w)))
            hidden.push_back(w->objectName().toStdString());
        press(w, Qt::Key_Tab);
        w = QApplication::focusWidget();
        if (w == first) return hidden;
    }
    hidden.push_back("the focus never came round");
    return hidden;
}

bool on_screen(const QWidget* window) {
    return window->screen()->availableGeometry().contains(window->frameGeometry());
}

TEST_F(FormdogTest, OnALaptopAt125PercentEveryControlIsReachable) {
    ASSERT_EQ(QApplication::primaryScreen()->availableGeometry().size(), QSize(1093, 614));
    start();
    ctl<QCheckBox>("Check5")->setChecked(true);  // wide, with the schedule: 1177 wide
    form->show();
    EXPECT_TRUE(on_screen(form.get())) << form->frameGeometry().width();
    EXPECT_LT(form->width(), ctl("client")->width());  // it scrolls
    EXPECT_EQ(tab_through_hidden(form.get()), std::vector<std::string>{});
    // The arrow keys take the current cell to Saturday, at the far right: it scrolls into view.
    auto* grid = ctl<QTableWidget>("MSHFlexGrid1");
    grid->setFocus();
    grid->setCurrentCell(1, 1);
    for (int i = 0; i < 6; ++i) press(grid, Qt::Key_Right);
    EXPECT_EQ(grid->currentColumn(), 7);
    EXPECT_TRUE(form->rect().contains(working_area(form.get(), grid)));

    ctl<QPushButton>("Command1")->click();
    auto* setup = form->findChild<Form1*>();
    ASSERT_TRUE(setup);
    EXPECT_TRUE(on_screen(setup));
    EXPECT_LT(setup->height(), setup->findChild<QWidget*>(QStringLiteral("page"))->height());
    EXPECT_EQ(tab_through_hidden(setup), std::vector<std::string>{});

    ctl<QPushButton>("Command12")->click();
    QWidget* settings = ctl("ConfDialog");
    EXPECT_TRUE(on_screen(settings));
    EXPECT_EQ(tab_through_hidden(settings), std::vector<std::string>{});
}

}  // namespace
}  // namespace vudizoda::testing
