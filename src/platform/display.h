#pragma once
namespace platform {
// Whether the X display the program will use can be opened (true on a platform other than X11).
bool DisplayReachable();
}

class QWidget;

namespace platform {
// Keeps a top-level window out of the task bar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER); does nothing off X11.
void KeepOutOfTaskbar(QWidget* window);
}
