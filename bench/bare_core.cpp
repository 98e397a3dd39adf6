// A QCoreApplication with one 60-second timer that does nothing: the floor idle_cost.sh
// measures the daemon against (what any Qt program without a window costs while it waits).
#include <QCoreApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, &app, [] {});
    timer.start(60 * 1000);
    return QCoreApplication::exec();
}
