#pragma once
namespace platform {
// Whether the X display the program will use can be opened (true on a platform other than X11).
bool DisplayReachable();
}
