#pragma once
// Keeping a window above all others, and the hand-over of that state between the main window
// and the secondary windows.
#include <QtGlobal>

namespace forms { class Form; }

namespace shell {

void SetOnTop(forms::Form* form);
void SetNotOnTop(forms::Form* form);

// Switches the main window's topmost state; a hidden main window, which the switch maps, is hidden again.
void SetMainWindowOnTop(bool onTop);

// A secondary window's Load and Unload: the main window gives up being topmost while it is open.
void TopmostHandOverLoad();
void TopmostHandOverUnload();

}  // namespace shell
