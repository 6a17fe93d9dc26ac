#pragma once
// Whether a window can be reached where it is to stand: the user needs its title bar on a screen to take it.
#include <QList>
#include <QRect>

namespace forms {

// True when some of the title bar of a window whose outer rectangle (its frame's, where a window manager
// draws one) is `outer` lies on one of `screens`; the title bar is the top `titleHeight` pixels of it.
bool TitleBarOnAScreen(const QRect& outer, int titleHeight, const QList<QRect>& screens);

// The geometries of all screens (every monitor), in the desktop's pixels.
QList<QRect> ScreenGeometries();

}  // namespace forms
