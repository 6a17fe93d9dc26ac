#pragma once
// The X display and what the window manager is asked for or reports about the program's windows.
#include <QMargins>
#include <optional>

class QWidget;
struct _XDisplay;

namespace platform {

// Whether the X display the program will use can be opened (true on a platform other than X11).
bool DisplayReachable();

// The program's own X connection (the toolkit's), or nullptr off X11.
_XDisplay* MainDisplay();

// Keeps a top-level window out of the task bar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER); does nothing off X11.
void KeepOutOfTaskbar(QWidget* window);

// Asks the window manager for a fixed border whose title bar offers only the close box (or, with
// `closeBox` false, no button at all): Motif hints with move (and close) only, and the window type of
// a tool bar (before the utility type), which is what makes window managers such as openbox drop the
// minimise and maximise buttons. Does nothing off X11.
void OfferFixedBorder(QWidget* window, bool closeBox);

// OfferFixedBorder for a window that is none of the program's forms (a message box): set each time the
// window is shown, before it maps.
void KeepFixedBorder(QWidget* window, bool closeBox);

// The widths of the frame that the window manager draws around a top-level window (left, top, right,
// bottom), as it reports them in _NET_FRAME_EXTENTS. For a hidden window they are asked for afresh
// (_NET_REQUEST_FRAME_EXTENTS) and awaited briefly. No window manager: no frame. Off X11: nullopt,
// the toolkit knows.
std::optional<QMargins> FrameExtents(const QWidget* window);

}  // namespace platform
