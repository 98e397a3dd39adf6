// A plain Qt Widgets window; Qt's X11 backend answers window pings by itself.

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("answering window"));
    window.resize(160, 90);
    window.show();
    return app.exec();
}
