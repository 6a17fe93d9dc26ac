#include "dialogs/logo.h"

#include <QPainter>
#include <QPainterPath>

namespace dialogs {

QPixmap MakerLogo(int size) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 64.0, size / 64.0);
    QLinearGradient sky(0, 0, 0, 64);
    sky.setColorAt(0, QColor(60, 110, 190));
    sky.setColorAt(1, QColor(25, 55, 120));
    p.setPen(QPen(QColor(20, 40, 90), 1.5));
    p.setBrush(sky);
    p.drawRoundedRect(QRectF(3, 3, 58, 58), 12, 12);
    // The letter, as a bow on a stem.
    QPainterPath d;
    d.moveTo(20, 14);
    d.lineTo(32, 14);
    d.cubicTo(50, 14, 50, 50, 32, 50);
    d.lineTo(20, 50);
    d.closeSubpath();
    d.moveTo(27, 21);
    d.lineTo(27, 43);
    d.lineTo(32, 43);
    d.cubicTo(41, 43, 41, 21, 32, 21);
    d.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 245));
    p.drawPath(d);
    // A folded corner of paper at the top right.
    p.setBrush(QColor(255, 236, 140));
    p.drawPolygon(QPolygonF({QPointF(46, 3.5), QPointF(60.5, 3.5), QPointF(60.5, 18)}));
    return pm;
}

}  // namespace dialogs
