#pragma once
// Pad scripts: a Pad text that begins with "{SCRIPT}" (any case) is typed as key strokes instead of
// being put on the clipboard; its key string is the rest of the text, handed over unchanged.
#include <QString>

namespace shell { class frmTray; }

namespace lists {

bool IsPadScript(const QString& text);
QString ScriptKeys(const QString& text);

// Types a key string into the window that is active once the main window has been hidden. When it is
// refused or cannot be sent, the main window comes back and the script error says so.
void RunPadScript(shell::frmTray& tray, const QString& keys);

}  // namespace lists
