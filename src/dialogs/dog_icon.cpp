#include "dialogs/dog_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace vudizoda {

// Drawn on a 32 x 32 canvas and scaled, so every size shows the same dog.
QPixmap draw_dog(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);

    // Leash: from the collar up to a loop held at the top left.
    p.setPen(QPen(QColor(150, 40, 20), 1.6, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    QPainterPath leash;
    leash.moveTo(19.5, 13.5);
    leash.cubicTo(15, 7, 9, 9, 5, 4);
    p.drawPath(leash);
    p.drawEllipse(QRectF(2, 1, 5, 5));

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawRoundedRect(QRectF(7, 15, 17, 8), 4, 4);  // body
    p.drawEllipse(QRectF(19, 9, 9, 8));             // head
    p.drawRoundedRect(QRectF(25, 12, 6, 4), 2, 2);  // snout
    QPolygonF ear;
    ear << QPointF(20, 11) << QPointF(21, 6) << QPointF(24, 10);
    p.drawPolygon(ear);
    for (double x : {8.0, 11.5, 18.0, 21.5}) p.drawRect(QRectF(x, 21, 2.5, 8));  // legs
    p.setPen(QPen(Qt::black, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(8, 16.5), QPointF(3.5, 11.5));  // tail
    p.setPen(QPen(QColor(150, 40, 20), 1.6));
    p.drawLine(QPointF(20, 15.5), QPointF(22.5, 16.5));  // collar
    return pm;
}

QIcon make_dog_icon() {
    QIcon icon;
    icon.addPixmap(draw_dog(16));
    icon.addPixmap(draw_dog(32));
    icon.addPixmap(draw_dog(64));  // for scaled screens
    return icon;
}

}  // namespace vudizoda
