#pragma once
// The tray icon's tool tip: the current clipboard text behind the program's name.
#include <QString>

namespace traymenu {

// The tip for Clip entry 0 by the tool-tip mode (1: one line of at most 36 characters; 2: the
// length, then at most 48 characters on the following lines; 3: mode 2 when the platform id is 2,
// else mode 1; 0 or below: the caption; any other number: an empty tip). An empty entry 0 gives
// the caption in every mode.
QString TrayTip(const QString& clip0, double mode, double platformId, const QString& caption);

}  // namespace traymenu
