/*
 * Paints the two wiring pictures onto fresh pixmaps: a motherboard front-panel header and the
 * board's own 2 x 6 header. Each picture starts from canvas, which sizes the pixmap for the
 * screen's device pixel ratio so that all coordinates below are logical pixels. Pins come from
 * pin, text from font_of's family list. Nothing is shared between calls, so each call paints a new
 * picture from scratch.
 */
#include "dialogs/header_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

namespace vudizoda::pictures {
namespace {

// The families are tried in order, so a system without the first still finds a face; the later
// ones carry CJK glyphs for the Chinese labels.
QFont font_of(int pixel_size, bool bold = false) {
    QFont f;
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial"),
                   QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Microsoft YaHei"),
                   QStringLiteral("SimSun")});
    f.setPixelSize(pixel_size);
    f.setBold(bold);
    return f;
}

// Draws a dark socket size + 4 wide around the centre, then a gold post half the size; for size 9
// the socket is 13 x 13 starting 6.5 left of and above the centre, and the post is 4.5 x 4.5.
void pin(QPainter& p, QPointF centre, double size = 9) {
    p.setPen(QPen(QColor(40, 40, 40), 1));
    p.setBrush(QColor(20, 20, 20));
    p.drawRect(QRectF(centre.x() - size / 2 - 2, centre.y() - size / 2 - 2, size + 4, size + 4));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(226, 190, 80));  // gold-plated post
    p.drawRect(QRectF(centre.x() - size / 4, centre.y() - size / 4, size / 2, size / 2));
}

// The pixmap's real pixels are the logical size times the ratio: 320 x 152 at ratio 2 is 640 x 304
// pixels.
QPixmap canvas(int w, int h, qreal ratio, const QColor& fill) {
    QPixmap pm(QSize(w, h) * ratio);
    pm.setDevicePixelRatio(ratio);  // the painter draws in logical pixels
    pm.fill(fill);
    return pm;
}

}  // namespace

QPixmap motherboard_header(qreal device_pixel_ratio) {
    QPixmap pm = canvas(320, 152, device_pixel_ratio, QColor(22, 86, 52));  // solder-mask green
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A few traces so it reads as a board.
    p.setPen(QPen(QColor(40, 118, 74), 2));
    // Each trace runs from the left edge at y = 12 + 26i to the top edge at x = 30 + 9i; the last
    // one goes from (0, 142) to (75, 0).
    for (int i = 0; i < 6; ++i) p.drawLine(QPointF(0, 12 + i * 26), QPointF(30 + i * 9, 0));

    // Ten pins per row; the pairs are framed in white silkscreen and labelled.
    constexpr double x0 = 44, pitch = 28, upper = 62, lower = 92;
    for (int i = 0; i < 9; ++i) {
        pin(p, {x0 + i * pitch, upper});
        pin(p, {x0 + i * pitch, lower});
    }
    struct Pair {
        int first;  // column of the pair's first pin
        bool upper_row;
        const char* label;
    };
    const Pair pairs[] = {{0, true, "POWER LED"},
                          {5, true, "SPEAKER"},
                          {0, false, "HDD LED"},
                          {3, false, "POWER SW"},
                          {6, false, "RESET SW"}};
    p.setFont(font_of(11, true));
    for (const Pair& pr : pairs) {
        // The box starts 12 left of its first pin and is span * pitch - 4 wide. For RESET SW, at
        // column 6, that gives left 200 and width 52, which covers pins 212 and 240. The four-pin
        // speaker box is 108 wide.
        const int span = pr.upper_row && pr.first == 5 ? 4 : 2;  // the speaker uses four pins
        const double y = pr.upper_row ? upper : lower;
        const QRectF box(x0 + pr.first * pitch - 12, y - 11, span * pitch - 4, 22);
        p.setPen(QPen(Qt::white, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawRect(box);
        // The label rectangle is 20 wider than the box on each side and lies above an upper-row
        // box or below a lower-row box. Its alignment puts the text against the box.
        const QRectF text(box.left() - 20, pr.upper_row ? box.top() - 34 : box.bottom() + 4,
                          box.width() + 40, 28);
        p.drawText(text, (pr.upper_row ? Qt::AlignBottom : Qt::AlignTop) | Qt::AlignHCenter,
                   QString::fromLatin1(pr.label));
    }
    // The LED pairs only light one way round: mark their + pin.
    p.setFont(font_of(10, true));
    p.setPen(Qt::white);
    // Both LED pairs start at column 0, so one + at x = 16 on each row marks their first pin.
    p.drawText(QPointF(x0 - 28, upper + 4), QStringLiteral("+"));
    p.drawText(QPointF(x0 - 28, lower + 4), QStringLiteral("+"));
    p.setPen(QColor(190, 220, 200));
    p.setFont(font_of(10));
    p.drawText(QRectF(236, 128, 80, 20), Qt::AlignRight, QStringLiteral("F_PANEL"));
    return pm;
}

QPixmap board_header(qreal device_pixel_ratio) {
    QPixmap pm = canvas(320, 145, device_pixel_ratio, QColor(255, 236, 64));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The header: two rows of six pins; columns 1-2 power, 3-4 reset, 5-6 HDD LED.
    constexpr double x0 = 22, pitch = 32, upper = 60, lower = 84;
    for (int i = 0; i < 6; ++i) {
        pin(p, {x0 + i * pitch, upper}, 11);
        pin(p, {x0 + i * pitch, lower}, 11);
    }
    struct Wire {
        const char* chinese;
        const char* label;
        QColor colour;
    };
    const Wire wires[] = {{"电源线", "POWER/PWR", QColor(200, 30, 30)},
                          {"重启线", "RESET/RES", QColor(30, 70, 200)},
                          {"硬盘灯线", "HDD LED", QColor(20, 130, 40)}};
    for (int w = 0; w < 3; ++w) {
        // Wire w takes columns 2w and 2w + 1; the rounded box starts 12 before the first pin and
        // is pitch + 24 = 56 wide. For w = 2 the left is 138 and the pins are at 150 and 182.
        const double left = x0 + 2 * w * pitch - 12;
        const QRectF pair(left, upper - 14, pitch + 24, lower - upper + 28);
        p.setPen(QPen(wires[w].colour, 2));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(pair, 4, 4);
        p.setPen(wires[w].colour);
        p.setFont(font_of(12, true));
        // Two captions sit above each pair, the 12 px native name at y 6 and the 9 px label at y
        // 24.
        p.drawText(QRectF(left - 8, 6, pitch + 40, 18), Qt::AlignHCenter,
                   QString::fromUtf8(wires[w].chinese));
        p.setFont(font_of(9, true));
        p.drawText(QRectF(left - 8, 24, pitch + 40, 16), Qt::AlignHCenter,
                   QString::fromLatin1(wires[w].label));
    }

    // The bracket: the pins of a column are joined; shorting a pair starts or restarts the PC.
    p.setPen(QPen(Qt::black, 1.5));
    // bx is 198, 16 right of the last column's centre at 182, so the bracket clears the pins.
    const double bx = x0 + 5 * pitch + 16;
    QPainterPath bracket;
    bracket.moveTo(bx, upper);
    bracket.lineTo(bx + 6, upper);
    bracket.lineTo(bx + 6, lower);
    bracket.lineTo(bx, lower);
    p.drawPath(bracket);
    // A line at x = 4, left of the first column, joins the two rows.
    p.drawLine(QPointF(x0 - 18, upper), QPointF(x0 - 18, lower));  // joined column, drawn once
    p.setFont(font_of(10, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(x0 - 20, 108, 190, 16), Qt::AlignLeft,
               QString::fromUtf8("↕ 上下连通  可短接开机/重启"));

    // Inset: the header as it is printed on the board itself.
    const QRectF inset(214, 44, 98, 92);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(18, 70, 120));  // the board's blue solder mask
    p.drawRoundedRect(inset, 3, 3);
    for (int i = 0; i < 6; ++i) {
        // The inset's pins are 13.5 apart, from x 230 to 297.5, on rows at y 84 and 98.
        pin(p, {inset.left() + 16 + i * 13.5, inset.top() + 40}, 6);
        pin(p, {inset.left() + 16 + i * 13.5, inset.top() + 54}, 6);
    }
    p.setPen(Qt::white);
    p.setFont(font_of(9, true));
    const char* printed[] = {"PWR", "RST", "HDD"};
    // Each printed name is 27 to the right of the one before, the width of two inset columns, so
    // there is one name per pair.
    for (int w = 0; w < 3; ++w)
        p.drawText(QRectF(inset.left() + 4 + w * 27, inset.top() + 14, 30, 14), Qt::AlignHCenter,
                   QString::fromLatin1(printed[w]));
    p.drawText(QRectF(inset.left(), inset.bottom() - 22, inset.width(), 14), Qt::AlignHCenter,
               QStringLiteral("USB ▼"));
    return pm;
}

}  // namespace vudizoda::pictures
