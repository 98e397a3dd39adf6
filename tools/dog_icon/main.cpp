// dog_icon <file.ico>: the dog of the window and tray icon as a Windows icon file, so that
// Explorer, the taskbar and shortcuts show the same dog as the program. Sizes up to 48 pixels
// are 32-bit bitmaps (what every part of Windows reads), 256 pixels a PNG (as Windows stores
// its large icons).
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>

#include <cstdio>
#include <vector>

#include "dialogs/dog_icon.h"

namespace {

void put16(QByteArray& out, int v) {
    out.append(char(v & 0xFF));
    out.append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 v) {
    put16(out, int(v & 0xFFFF));
    put16(out, int(v >> 16));
}

// An icon image as a bitmap: the header, the colours bottom-up, then an empty AND mask (the
// alpha channel does its work).
QByteArray bitmap_entry(const QImage& image) {
    const int size = image.width();
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(size));
    put32(out, quint32(size * 2));  // colours and mask
    put16(out, 1);
    put16(out, 32);
    for (int i = 0; i < 6; ++i) put32(out, 0);
    for (int y = size - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < size; ++x) {
            out.append(char(qBlue(line[x])));
            out.append(char(qGreen(line[x])));
            out.append(char(qRed(line[x])));
            out.append(char(qAlpha(line[x])));
        }
    }
    const int mask_row = ((size + 31) / 32) * 4;
    out.append(QByteArray(mask_row * size, '\0'));
    return out;
}

QByteArray png_entry(const QImage& image) {
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: dog_icon <file.ico>\n");
        return 2;
    }
    const std::vector<int> sizes = {16, 24, 32, 48, 256};
    std::vector<QByteArray> images;
    for (const int size : sizes) {
        const QImage image =
            vudizoda::draw_dog(size).toImage().convertToFormat(QImage::Format_ARGB32);
        images.push_back(size > 48 ? png_entry(image) : bitmap_entry(image));
    }

    QByteArray ico;
    put16(ico, 0);
    put16(ico, 1);  // an icon
    put16(ico, int(sizes.size()));
    quint32 offset = quint32(6 + 16 * sizes.size());
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const int size = sizes[i];
        ico.append(char(size >= 256 ? 0 : size));  // 0 means 256
        ico.append(char(size >= 256 ? 0 : size));
        ico.append(char(0));
        ico.append(char(0));
        put16(ico, 1);
        put16(ico, 32);
        put32(ico, quint32(images[i].size()));
        put32(ico, offset);
        offset += quint32(images[i].size());
    }
    for (const QByteArray& image : images) ico.append(image);

    QSaveFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size() || !file.commit()) {
        std::fprintf(stderr, "dog_icon: cannot write %s: %s\n", argv[1],
                     qPrintable(file.errorString()));
        return 1;
    }
    return 0;
}
