#include "forms/pictures.h"

#include <QAbstractButton>
#include <QList>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>
#include <numbers>

namespace forms {

namespace {
using Drawing = std::function<void(QPainter&)>;

const QColor kInk(60, 60, 70);
const QColor kPaper(255, 244, 170);
const QColor kBoard(190, 140, 80);
const QColor kGreen(40, 150, 60);
const QColor kRed(200, 50, 40);
const QColor kBlue(40, 90, 190);

// A drawing on a grid of `grid` units, painted to fill `size` pixels, each `ratio` device pixels.
QPixmap Paint(const Drawing& draw, QSizeF grid, QSize size, qreal ratio = 1) {
    QPixmap pm(size * ratio);
    pm.fill(Qt::transparent);
    pm.setDevicePixelRatio(ratio);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size.width() / grid.width(), size.height() / grid.height());
    draw(p);
    return pm;
}

// A drawing on a square grid, at the sizes buttons and tabs use.
QIcon Make(const Drawing& draw, int grid = 16, const QList<int>& sizes = {16, 24, 32}) {
    QIcon icon;
    for (int size : sizes) icon.addPixmap(Paint(draw, QSizeF(grid, grid), QSize(size, size)));
    return icon;
}

QPen Pen(QColor c, double w = 1.0, Qt::PenCapStyle cap = Qt::RoundCap, Qt::PenJoinStyle join = Qt::RoundJoin) {
    return QPen(c, w, Qt::SolidLine, cap, join);
}

// The lines through `points`, in turn; `closed` joins the last to the first.
QPainterPath Path(const QList<QPointF>& points, bool closed = true) {
    QPainterPath path;
    path.moveTo(points.front());
    for (qsizetype i = 1; i < points.size(); ++i) path.lineTo(points[i]);
    if (closed) path.closeSubpath();
    return path;
}

// The program icon on a 32 grid.
void Program(QPainter& p, QColor paper, QColor edge) {
    // The note, with a folded corner.
    p.setPen(Pen(edge, 1.6, Qt::SquareCap, Qt::BevelJoin));
    p.setBrush(paper);
    p.drawPath(Path({{5, 4}, {22, 4}, {28, 10}, {28, 29}, {5, 29}}));
    p.setBrush(edge.lighter(160));
    p.drawPolygon(QPolygonF({QPointF(22, 4), QPointF(22, 10), QPointF(28, 10)}));
    // Lines of text.
    p.setPen(Pen(edge.darker(120), 1.6, Qt::RoundCap, Qt::BevelJoin));
    for (int y : {14, 18, 22, 26}) p.drawLine(QPointF(9, y), QPointF(y == 26 ? 18 : 24, y));
    // The paper clip over the top edge.
    p.setPen(Pen(QColor(90, 90, 100), 2.0));
    p.setBrush(Qt::NoBrush);
    QPainterPath clip;
    clip.moveTo(12, 12);
    clip.lineTo(12, 3);
    clip.arcTo(12, 0, 5, 5, 180, -180);
    clip.lineTo(17, 10);
    clip.arcTo(14, 8, 3, 4, 0, -180);
    clip.lineTo(14, 4);
    p.drawPath(clip);
}

QIcon ProgramDesign(QColor paper, QColor edge) {
    return Make([=](QPainter& p) { Program(p, paper, edge); }, 32, {16, 22, 24, 32, 48, 64});
}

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
    p.drawPath(Path({{3.5, 5.5}, {12.5, 5.5}, {11.5, 15}, {4.5, 15}}));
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

void Cross(QPainter& p, int d) {
    p.setPen(Pen(QColor(0xc8, 0x28, 0x28), 3, Qt::RoundCap, Qt::BevelJoin));
    p.drawLine(4 + d, 4 + d, 12 + d, 12 + d);
    p.drawLine(12 + d, 4 + d, 4 + d, 12 + d);
}

// A wheel of `teeth` teeth around (8, 8).
QPainterPath Cog(int teeth, double outer, double inner) {
    QList<QPointF> points;
    const double step = 2 * std::numbers::pi / teeth;
    const auto at = [](double r, double a) { return QPointF(8 + r * std::cos(a), 8 + r * std::sin(a)); };
    for (int i = 0; i < teeth; ++i) {
        const double a = i * step;
        points << at(inner, a - step * 0.36) << at(outer, a - step * 0.18) << at(outer, a + step * 0.18)
               << at(inner, a + step * 0.36);
    }
    return Path(points);
}
}  // namespace

QIcon ProgramIcon() {
    static const QIcon icon = ProgramDesign(QColor(255, 244, 170), QColor(150, 120, 20));
    return icon;
}

QIcon FlashIcon() {
    static const QIcon icon = ProgramDesign(QColor(170, 240, 160), QColor(30, 130, 40));
    return icon;
}

QIcon MinimizePicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 10, 8));
        p.setBrush(kBlue);
        p.drawRect(QRectF(1.5, 1.5, 10, 2.5));
        Arrow(p, QPointF(11, 6), QPointF(11, 13), kGreen);
        p.setPen(Pen(kInk, 1.6));
        p.drawLine(QPointF(2, 14.8), QPointF(14, 14.8));
    });
    return icon;
}

QIcon InfoPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kBlue.darker(130)));
        p.setBrush(kBlue);
        p.drawEllipse(QRectF(1.5, 1.5, 13, 13));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 4.8), 1.3, 1.3);
        p.setPen(Pen(Qt::white, 2.2, Qt::FlatCap));
        p.drawLine(QPointF(8, 7.2), QPointF(8, 12.5));
    });
    return icon;
}

QIcon SettingsPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.setBrush(QColor(150, 155, 165));
        p.drawPath(Cog(8, 7, 5));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 8), 2.2, 2.2);
    });
    return icon;
}

QIcon ClipTabPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Board(p);
        Note(p, QRectF(4.5, 5.5, 7, 8));
    });
    return icon;
}

QIcon PadTabPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Note(p, QRectF(2.5, 3.5, 11, 11.5));
        p.setPen(Pen(kInk, 1.2));
        for (double x : {5.0, 8.0, 11.0}) p.drawLine(QPointF(x, 1.5), QPointF(x, 5));
    });
    return icon;
}

QIcon CalcTabPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.setBrush(QColor(120, 125, 140));
        p.drawRoundedRect(QRectF(2.5, 1.5, 11, 13), 1.5, 1.5);
        p.setBrush(QColor(200, 230, 200));
        p.drawRect(QRectF(4, 3, 8, 3));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) p.drawRect(QRectF(4 + column * 3, 7.5 + row * 2.2, 2, 1.5));
    });
    return icon;
}

QIcon TimerTabPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(6.5, 0.5, 3, 2));
        p.setPen(Pen(kInk, 1.2));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(8, 9.5), 6, 6);
        p.setPen(Pen(kRed, 1.2));
        p.drawLine(QPointF(8, 9.5), QPointF(8, 5.5));
        p.setPen(Pen(kInk, 1.2));
        p.drawLine(QPointF(8, 9.5), QPointF(11, 11));
    });
    return icon;
}

QIcon ToDoTabPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        p.setPen(Pen(kInk));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(1.5, 1.5, 13, 13));
        p.setBrush(Qt::NoBrush);
        for (double y : {5.0, 10.5}) {
            p.setPen(Pen(kInk, 0.9));
            p.drawRect(QRectF(3, y - 1.75, 3.5, 3.5));
            p.setPen(Pen(kGreen, 1.4));
            p.drawPath(Path({{3.5, y}, {4.75, y + 1.2}, {7, y - 2}}, false));
            p.setPen(Pen(kInk.lighter(150), 0.9));
            p.drawLine(QPointF(8.5, y), QPointF(13, y));
        }
    });
    return icon;
}

QIcon ClearBoardPicture() {
    static const QIcon icon = Make([](QPainter& p) {
        Board(p);
        p.setPen(Pen(kRed, 2));
        p.drawLine(QPointF(5, 7), QPointF(11, 13));
        p.drawLine(QPointF(11, 7), QPointF(5, 13));
    });
    return icon;
}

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
        Arrow(p, QPointF(9.5, 6.5), QPointF(14.5, 1.5), kBlue);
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

QIcon BackspacePicture(const QColor& ink) {
    const auto draw = [&](QPainter& p) {
        p.setPen(Pen(ink, 1.6));
        p.drawPath(Path({{1.5, 8}, {8, 1.5}, {22.5, 1.5}, {22.5, 14.5}, {8, 14.5}}));
        p.drawLine(QPointF(11.5, 5), QPointF(17.5, 11));
        p.drawLine(QPointF(17.5, 5), QPointF(11.5, 11));
    };
    QIcon icon;
    for (const int ratio : {1, 2}) icon.addPixmap(Paint(draw, QSizeF(24, 16), QSize(24, 16), ratio));
    return icon;
}

QIcon PlusPicture() {
    static const QIcon icon = Make(
        [](QPainter& p) {
            p.setPen(Pen(QColor(0x1e, 0x8c, 0x2e), 3, Qt::RoundCap, Qt::BevelJoin));
            p.drawLine(8, 3, 8, 13);
            p.drawLine(3, 8, 13, 8);
        },
        16, {16});
    return icon;
}

QIcon CrossPicture() {
    static const QIcon icon = Make([](QPainter& p) { Cross(p, 0); }, 16, {16});
    return icon;
}

QIcon CrossPressedPicture() {
    static const QIcon icon = Make([](QPainter& p) { Cross(p, 1); }, 16, {16});
    return icon;
}

QIcon NewSheetPicture() {
    static const QIcon icon = Make(
        [](QPainter& p) {
            p.setPen(Pen(QColor(0x40, 0x40, 0x40), 1, Qt::SquareCap, Qt::BevelJoin));
            p.setBrush(Qt::white);
            p.drawPath(Path({{3.5, 1.5}, {9.5, 1.5}, {12.5, 4.5}, {12.5, 14.5}, {3.5, 14.5}}));
            p.drawLine(QPointF(9.5, 1.5), QPointF(9.5, 4.5));
            p.drawLine(QPointF(9.5, 4.5), QPointF(12.5, 4.5));
        },
        16, {16});
    return icon;
}

QIcon RefreshPicture() {
    static const QIcon icon = Make(
        [](QPainter& p) {
            const QColor blue(0x20, 0x60, 0xc0);
            p.setPen(Pen(blue, 2, Qt::SquareCap, Qt::BevelJoin));
            p.drawArc(QRectF(3, 3, 10, 10), 30 * 16, 300 * 16);
            p.setBrush(blue);
            p.setPen(Qt::NoPen);
            p.drawPolygon(QPolygonF({QPointF(10, 1), QPointF(15, 5), QPointF(10, 7)}));
        },
        16, {16});
    return icon;
}

void SetPictures(QAbstractButton* button, const QIcon& picture, const QIcon& pressed) {
    button->setIcon(picture);
    QObject::connect(button, &QAbstractButton::pressed, button, [button, pressed] { button->setIcon(pressed); });
    QObject::connect(button, &QAbstractButton::released, button, [button, picture] { button->setIcon(picture); });
}

}  // namespace forms
