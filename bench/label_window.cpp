// A Qt window whose only work is one label rewritten once a second: what a shown supervisor's
// tick should cost at most, a little more than this.
#include <QApplication>
#include <QLabel>
#include <QTime>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QLabel label;
    label.setWindowTitle(QStringLiteral("label window"));
    label.resize(480, 360);
    label.show();
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &label, [&label] {
        label.setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    });
    timer.start(1000);
    return QApplication::exec();
}
