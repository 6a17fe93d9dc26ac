#include "forms/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace forms {

namespace {
QScreen* Screen() { return QGuiApplication::primaryScreen(); }
double Dpi(bool x) {
    QScreen* s = Screen();
    const double dpi = s ? (x ? s->logicalDotsPerInchX() : s->logicalDotsPerInchY()) : 96.0;
    return dpi > 0 ? dpi : 96.0;
}
}  // namespace

double TwipsPerPixelX() { return 1440.0 / Dpi(true); }
double TwipsPerPixelY() { return 1440.0 / Dpi(false); }
int ScreenWidthTwips() { return Screen() ? int(std::lround(Screen()->geometry().width() * TwipsPerPixelX())) : 0; }
int ScreenHeightTwips() { return Screen() ? int(std::lround(Screen()->geometry().height() * TwipsPerPixelY())) : 0; }
int TwipsToPixelsX(double twips) { return int(std::lround(twips / TwipsPerPixelX())); }
int TwipsToPixelsY(double twips) { return int(std::lround(twips / TwipsPerPixelY())); }

}  // namespace forms
