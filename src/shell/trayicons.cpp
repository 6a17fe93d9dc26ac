#include "shell/trayicons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace shell {

namespace {
QPixmap Paint(int size, QColor paper, QColor edge) {
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // The note, with a folded corner.
    QPainterPath note;
    note.moveTo(5, 4);
    note.lineTo(22, 4);
    note.lineTo(28, 10);
    note.lineTo(28, 29);
    note.lineTo(5, 29);
    note.closeSubpath();
    p.setPen(QPen(edge, 1.6));
    p.setBrush(paper);
    p.drawPath(note);
    p.setBrush(edge.lighter(160));
    p.drawPolygon(QPolygonF({QPointF(22, 4), QPointF(22, 10), QPointF(28, 10)}));
    // Lines of text.
    p.setPen(QPen(edge.darker(120), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int y : {14, 18, 22, 26}) p.drawLine(QPointF(9, y), QPointF(y == 26 ? 18 : 24, y));
    // The paper clip over the top edge.
    p.setPen(QPen(QColor(90, 90, 100), 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(12, 12);
    clip.lineTo(12, 3);
    clip.arcTo(12, 0, 5, 5, 180, -180);
    clip.lineTo(17, 10);
    clip.arcTo(14, 8, 3, 4, 0, -180);
    clip.lineTo(14, 4);
    p.drawPath(clip);
    return pm;
}

QIcon Make(QColor paper, QColor edge) {
    QIcon icon;
    for (int s : {16, 22, 24, 32, 48, 64}) icon.addPixmap(Paint(s, paper, edge));
    return icon;
}
}  // namespace

QIcon ProgramIcon() {
    static const QIcon icon = Make(QColor(255, 244, 170), QColor(150, 120, 20));
    return icon;
}

QIcon FlashIcon() {
    static const QIcon icon = Make(QColor(170, 240, 160), QColor(30, 130, 40));
    return icon;
}

}  // namespace shell
