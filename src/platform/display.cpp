#include "platform/display.h"

#include <QByteArray>
#include <QtGlobal>

#include <X11/Xlib.h>

namespace platform {

bool DisplayReachable() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb")) return true;
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    XCloseDisplay(d);
    return true;
}

}  // namespace platform
