#include "lists/padpictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace lists {

namespace {
using Drawing = std::function<void(QPainter&)>;

const QColor kInk(60, 60, 70);
const QColor kPaper(255, 244, 170);
const QColor kBoard(190, 140, 80);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 50, 40);

// A drawing on a 16 by 16 grid, at the sizes buttons use.
QIcon Make(const Drawing& draw) {
    QIcon icon;
    for (int size : {16, 24, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 16.0, size / 16.0);
        draw(p);
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

QPen Pen(QColor c, double w = 1.0) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void Note(QPainter& p, QRectF r) {
    p.setPen(Pen(kInk));
    p.setBrush(kPaper);
    p.drawRect(r);
    p.setPen(Pen(kInk.lighter(150), 0.8));
    for (double y = r.top() + 2.5; y < r.bottom() - 1; y += 2.5) p.drawLine(QPointF(r.left() + 1.5, y), QPointF(r.right() - 1.5, y));
}

void Board(QPainter& p) {
    p.setPen(Pen(kInk));
    p.setBrush(kBoard);
    p.drawRoundedRect(QRectF(2.5, 2.5, 11, 13), 1.5, 1.5);
    p.setBrush(QColor(200, 200, 210));
    p.drawRect(QRectF(5.5, 1.5, 5, 2.5));
}

void Arrow(QPainter& p, QPointF from, QPointF to, QColor c) {
    p.setPen(Pen(c, 1.8));
    p.drawLine(from, to);
    const QPointF d = (to - from) / std::hypot((to - from).x(), (to - from).y());
    const QPointF n(-d.y(), d.x());
    p.drawPolyline(QPolygonF({to - 3 * d + 2.5 * n, to, to - 3 * d - 2.5 * n}));
}

void Bin(QPainter& p, bool open) {
    p.setPen(Pen(kInk));
    p.setBrush(QColor(170, 180, 195));
    QPainterPath body;
    body.moveTo(3.5, 5.5);
    body.lineTo(12.5, 5.5);
    body.lineTo(11.5, 15);
    body.lineTo(4.5, 15);
    body.closeSubpath();
    p.drawPath(body);
    for (double x : {6.5, 8.0, 9.5}) p.drawLine(QPointF(x, 7.5), QPointF(x, 13.5));
    p.save();
    if (open) {
        p.translate(3, 4.5);
        p.rotate(-35);
        p.translate(-3, -4.5);
    }
    p.drawRect(QRectF(2.5, 3.5, 11, 2));
    p.drawRect(QRectF(6.5, 2, 3, 1.5));
    p.restore();
}
}  // namespace

QIcon AddPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Note(p, QRectF(1.5, 1.5, 10, 12));
        p.setPen(Pen(kGreen, 2.2));
        p.drawLine(QPointF(12, 8.5), QPointF(12, 15));
        p.drawLine(QPointF(8.75, 11.75), QPointF(15.25, 11.75));
    });
    return icon;
}

QIcon InsertPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Board(p);
        Note(p, QRectF(4.5, 6.5, 7, 7));
        Arrow(p, QPointF(14.5, 1.5), QPointF(9.5, 6.5), kGreen);
    });
    return icon;
}

QIcon ScriptPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.setBrush(QColor(235, 235, 240));
        p.drawRoundedRect(QRectF(1.5, 3.5, 13, 10), 2, 2);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3, 4.5, 10, 7), 1.5, 1.5);
        p.setPen(Qt::NoPen);
        p.setBrush(kGreen);
        p.drawPolygon(QPolygonF({QPointF(6.5, 5.8), QPointF(10.5, 8), QPointF(6.5, 10.2)}));
    });
    return icon;
}

QIcon GetPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Board(p);
        Note(p, QRectF(4.5, 6.5, 7, 7));
        Arrow(p, QPointF(9.5, 6.5), QPointF(14.5, 1.5), QColor(40, 90, 190));
    });
    return icon;
}

QIcon ClearPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.save();
        p.translate(8, 8);
        p.rotate(-40);
        p.setBrush(QColor(240, 150, 170));
        p.drawRoundedRect(QRectF(-6, -3, 7, 6), 1, 1);
        p.setBrush(QColor(90, 120, 200));
        p.drawRoundedRect(QRectF(1, -3, 5, 6), 1, 1);
        p.restore();
        p.setPen(Pen(kInk.lighter(160), 0.8));
        p.drawLine(QPointF(1, 15), QPointF(9, 15));
    });
    return icon;
}

QIcon DeletePicture() {
    static const QIcon icon = Make([](QPainter& p) { Bin(p, false); });
    return icon;
}

QIcon DeletePressedPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Bin(p, true);
        p.setPen(Pen(kRed, 1.5));
        p.drawLine(QPointF(11, 1), QPointF(15, 4));
    });
    return icon;
}

}  // namespace lists
