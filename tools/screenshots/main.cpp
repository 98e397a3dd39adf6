// Pictures of the windows in every language, made over the fake world, to check by eye that
// captions fit. Usage: screenshots [--whole-screen] <folder>   (run it under Xvfb:
// scripts/screenshots). With --whole-screen each picture is the whole screen, as a window
// manager frames and places the windows (start one on the X server first), to see where they
// open and how they fit a small or scaled screen.
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <cstdio>
#include <fstream>

#include "shots.h"
#include "supervisor/settings_file.h"

using namespace vudizoda;

namespace {

const char* const kLanguages[] = {"design", "zh-hans", "en", "zh-hant"};

// The window's picture under a strip with its title: Xvfb has no window manager to draw one.
QImage with_title(QWidget& window) {
    const QPixmap body = window.grab();
    const int strip = window.fontMetrics().height() + 8;
    QImage image(body.width(), body.height() + strip, QImage::Format_RGB32);
    image.fill(QColor(0xd8, 0xe0, 0xea));
    QPainter painter(&image);
    painter.setFont(window.font());
    painter.drawText(QRect(8, 0, body.width() - 16, strip), Qt::AlignVCenter | Qt::AlignLeft,
                     window.windowTitle());
    painter.drawPixmap(0, strip, body);
    return image;
}

// The whole screen, frames and all.
QImage whole_screen(QWidget& window) { return window.screen()->grabWindow(0).toImage(); }

void settle(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) {
        QCoreApplication::processEvents();
        QThread::msleep(20);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool screen = argc == 3 && QByteArray(argv[1]) == "--whole-screen";
    if (argc != 2 && !screen) {
        std::fprintf(stderr, "usage: screenshots [--whole-screen] <folder>\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[argc - 1]);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "screenshots: cannot create %s\n", argv[1]);
        return 1;
    }
    int failures = 0;
    for (std::uint8_t code = 0; code < 4; ++code) {
        for (const screenshots::Shot& shot : screenshots::all_shots()) {
            testing::FakeWorld world;
            Settings settings;
            settings.feed_interval = 60;
            settings.language_code = code;
            // The longest values the boxes are meant for, to see them whole.
            settings.server_address = "192.168.100.200";
            settings.process_name = "systemd-journal";
            settings.sync_folder = "\\\\SERVER\\log";
            std::ofstream(world.program_folder() + "/dog.ini", std::ios::binary)
                << encode_settings(settings);
            Formdog main_window(world.seams());
            main_window.Form_Load({});
            main_window.show();
            settle();
            screenshots::ShotContext context{world, code, main_window};
            std::unique_ptr<QWidget> owned;
            QWidget* window = shot.show(context, owned);
            window->show();
            settle(screen ? 25 : 5);  // a window manager frames and places it meanwhile
            const QString file = folder + QStringLiteral("/%1-%2.png")
                                              .arg(QString::fromStdString(shot.name),
                                                   QString::fromLatin1(kLanguages[code]));
            if (!(screen ? whole_screen(*window) : with_title(*window)).save(file)) {
                std::fprintf(stderr, "screenshots: cannot write %s\n", qPrintable(file));
                ++failures;
            } else {
                std::printf("%s\n", qPrintable(file));
            }
        }
    }
    return failures == 0 ? 0 : 1;
}
