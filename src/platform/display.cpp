#include "platform/display.h"

#include <QByteArray>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGlobal>
#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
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

Display* MainDisplay() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->display() : nullptr;
}

namespace {

// The X window that stands for a top-level widget now. The toolkit may replace it (and the widget's own
// winId() can then name the old one), so it is asked through the widget's window each time.
Window NativeWindow(const QWidget* widget) {
    if (const QWindow* handle = widget->windowHandle()) return Window(handle->winId());
    return Window(widget->winId());
}

// The items of a window's 32-bit property of the given type (Xlib hands them over as longs); empty when
// the property is missing or of another type.
std::vector<unsigned long> Property32(Display* d, Window w, Atom property, Atom type, long length = 1024) {
    Atom actualType = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned long> items;
    if (XGetWindowProperty(d, w, property, 0, length, False, type, &actualType, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && actualType == type)
        items.assign(reinterpret_cast<unsigned long*>(data), reinterpret_cast<unsigned long*>(data) + count);
    if (data) XFree(data);
    return items;
}
}  // namespace

void KeepOutOfTaskbar(QWidget* window) {
    Display* d = MainDisplay();
    if (!d || !window) return;
    const Window w = NativeWindow(window);
    Atom state = XInternAtom(d, "_NET_WM_STATE", False);
    Atom skip[2] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                    XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False)};
    if (!window->isVisible()) {
        // Before the window is mapped the window manager reads the property itself.
        std::vector<Atom> atoms = Property32(d, w, state, XA_ATOM);
        for (Atom a : skip)
            if (std::find(atoms.begin(), atoms.end(), a) == atoms.end()) atoms.push_back(a);
        XChangeProperty(d, w, state, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(atoms.data()),
                        int(atoms.size()));
    } else {
        // A mapped window asks the window manager.
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = w;
        e.xclient.message_type = state;
        e.xclient.format = 32;
        e.xclient.data.l[0] = 1;  // add
        e.xclient.data.l[1] = long(skip[0]);
        e.xclient.data.l[2] = long(skip[1]);
        e.xclient.data.l[3] = 1;  // from a normal application
        XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    }
    XFlush(d);
}

namespace {
// Whether a window manager that follows the desktop conventions runs (_NET_SUPPORTING_WM_CHECK on the root).
bool WindowManagerRuns(Display* d) {
    return Property32(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False), XA_WINDOW, 1).size() ==
           1;
}

// Whether the window manager says it answers _NET_REQUEST_FRAME_EXTENTS (in _NET_SUPPORTED on the root).
bool AnswersFrameRequests(Display* d) {
    const auto atoms = Property32(d, DefaultRootWindow(d), XInternAtom(d, "_NET_SUPPORTED", False), XA_ATOM);
    return std::find(atoms.begin(), atoms.end(), XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False)) != atoms.end();
}

// _NET_FRAME_EXTENTS: left, right, top, bottom.
bool ReadExtents(Display* d, Window w, Atom extents, QMargins& out) {
    const auto v = Property32(d, w, extents, XA_CARDINAL, 4);
    if (v.size() != 4) return false;
    out = QMargins(int(v[0]), int(v[2]), int(v[1]), int(v[3]));
    return true;
}
}  // namespace

std::optional<QMargins> FrameExtents(const QWidget* window) {
    Display* d = MainDisplay();
    if (!d || !window) return std::nullopt;
    if (!WindowManagerRuns(d)) return QMargins();
    const Window w = NativeWindow(window);
    const Atom extents = XInternAtom(d, "_NET_FRAME_EXTENTS", False);
    QMargins m;
    // A shown window's extents are kept current by the window manager. A hidden one may still carry
    // those of an earlier framing, or none: ask afresh, where the window manager answers such a question.
    if (window->isVisible() || !AnswersFrameRequests(d)) return ReadExtents(d, w, extents, m) ? m : QMargins();
    XDeleteProperty(d, w, extents);
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    e.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
    XFlush(d);
    // The window manager answers within a few milliseconds; one that has not answered within 300 ms is taken
    // to draw no frame.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(300);
    while (!ReadExtents(d, w, extents, m)) {
        if (std::chrono::steady_clock::now() >= deadline) return QMargins();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return m;
}

void OfferFixedBorder(QWidget* window, bool closeBox) {
    Display* d = MainDisplay();
    if (!d || !window) return;
    const Window w = NativeWindow(window);
    // flags (functions, decorations), functions (move, close), decorations (border, title, menu), input mode,
    // status; without the close box there is no window menu either
    long motif[5] = {0x1 | 0x2, closeBox ? 0x4 | 0x20 : 0x4, closeBox ? 0x2 | 0x8 | 0x10 : 0x2 | 0x8, 0, 0};
    const Atom motifAtom = XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XChangeProperty(d, w, motifAtom, motifAtom, 32, PropModeReplace, reinterpret_cast<unsigned char*>(motif), 5);
    Atom types[2] = {XInternAtom(d, "_NET_WM_WINDOW_TYPE_TOOLBAR", False),
                     XInternAtom(d, "_NET_WM_WINDOW_TYPE_UTILITY", False)};
    XChangeProperty(d, w, XInternAtom(d, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(types), 2);
    XFlush(d);
}

namespace {
class FixedBorderKeeper : public QObject {
public:
    FixedBorderKeeper(QWidget* window, bool closeBox) : QObject(window), m_window(window), m_closeBox(closeBox) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == m_window && e->type() == QEvent::Show) OfferFixedBorder(m_window, m_closeBox);
        return false;
    }

private:
    QWidget* m_window;
    bool m_closeBox;
};
}  // namespace

void KeepFixedBorder(QWidget* window, bool closeBox) {
    if (window) new FixedBorderKeeper(window, closeBox);
}

}  // namespace platform
