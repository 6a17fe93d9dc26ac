#pragma once
// Geometry in twips, as the program's windows are laid out: twips per pixel = 1440 / logical DPI.
namespace forms {
double TwipsPerPixelX();
double TwipsPerPixelY();
int ScreenWidthTwips();
int ScreenHeightTwips();
int TwipsToPixelsX(double twips);
int TwipsToPixelsY(double twips);
}  // namespace forms
