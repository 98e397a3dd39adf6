// A Qt Widgets window with nothing in it: the floor idle_cost.sh measures the supervisor
// against (what any shown Qt window costs before the program does anything).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.resize(480, 360);
    window.show();
    return QApplication::exec();
}
