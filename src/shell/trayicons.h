#pragma once
#include <QIcon>

namespace shell {
// The program icon (a note with a paper clip) and the same design in green, the second picture
// of the tray icon's flash.
QIcon ProgramIcon();
QIcon FlashIcon();
}
