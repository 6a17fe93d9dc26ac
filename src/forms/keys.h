#pragma once
// Key codes and shift masks as the program's key handlers use them (13 = Enter, 46 = DEL, ...).
#include <Qt>

class QKeyEvent;

namespace forms {
enum KeyCode {
    vbKeyBack = 8, vbKeyTab = 9, vbKeyReturn = 13, vbKeyEscape = 27, vbKeySpace = 32,
    vbKeyPageUp = 33, vbKeyPageDown = 34, vbKeyEnd = 35, vbKeyHome = 36,
    vbKeyLeft = 37, vbKeyUp = 38, vbKeyRight = 39, vbKeyDown = 40, vbKeyInsert = 45, vbKeyDelete = 46,
    vbKeyF1 = 112
};
enum ShiftMask { vbShiftMask = 1, vbCtrlMask = 2, vbAltMask = 4 };

// The key code of a key event (0 when it has none) and its shift mask.
int KeyCodeOf(const QKeyEvent* event);
int ShiftOf(const QKeyEvent* event);
}  // namespace forms
