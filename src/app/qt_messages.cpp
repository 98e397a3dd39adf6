#include "app/qt_messages.h"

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
    QMessageBox box(QMessageBox::NoIcon,
                    QString::fromUtf8(title.empty() ? kProgramTitle : title.c_str()),
                    QString::fromStdString(box_display_text(text)), QMessageBox::Ok);
    box.exec();
}

}  // namespace vudizoda
