#include "app/qt_messages.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QMessageBox>

namespace vudizoda {
namespace {

bool nobody_can_see() {
    const QString platform = QGuiApplication::platformName();
    return platform == QLatin1String("offscreen") || platform == QLatin1String("minimal");
}

}  // namespace

void QtMessages::show(const std::string& text, const std::string& title) {
    if (nobody_can_see()) {
        m_unseen.show(text, title);
        return;
    }
    const QString caption = QString::fromUtf8(title.empty() ? kProgramTitle : title.c_str());
    QMessageBox box(QMessageBox::NoIcon, caption, QString::fromStdString(box_display_text(text)),
                    QMessageBox::Ok);
    // A box is at least as wide as its title with the frame's icon and buttons beside it: a
    // window manager cuts a title that does not fit. The title bar's font is the window
    // manager's; a bold one of the box's size stands in for it.
    QFont bold = box.font();
    bold.setBold(true);
    constexpr int kFrameButtons = 120;
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(QFontMetrics(bold).horizontalAdvance(caption) + kFrameButtons,
                                      0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    box.exec();
}

}  // namespace vudizoda
