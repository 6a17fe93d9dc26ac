#include "forms/placement.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace forms {

bool TitleBarOnAScreen(const QRect& outer, int titleHeight, const QList<QRect>& screens) {
    const QRect titleBar(outer.topLeft(), QSize(outer.width(), std::max(titleHeight, 1)));
    return std::any_of(screens.begin(), screens.end(), [&](const QRect& s) { return s.intersects(titleBar); });
}

QList<QRect> ScreenGeometries() {
    QList<QRect> geometries;
    for (const QScreen* s : QGuiApplication::screens()) geometries.append(s->geometry());
    return geometries;
}

}  // namespace forms
