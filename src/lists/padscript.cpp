#include "lists/padscript.h"

#include "platform/keysender.h"
#include "shell/frmtray.h"

namespace lists {

namespace {
const QString kScriptMark = QStringLiteral("{SCRIPT}");
}

bool IsPadScript(const QString& text) { return text.left(kScriptMark.size()).toUpper() == kScriptMark; }

QString ScriptKeys(const QString& text) { return text.mid(kScriptMark.size()); }

void RunPadScript(shell::frmTray& tray, const QString& keys) {
    // A script cut short by the end of the program is no error to show.
    if (platform::SendKeys(keys) || platform::KeySendingStopped()) return;
    // The window comes back where it stood, so the script can be mended at once.
    tray.Show();
    tray.MessageBox(QStringLiteral("Sorry, an error occured while executing the script. Please check your syntax "
                                   "(listed in the StartHelp) and try again!"),
                    16, QStringLiteral("Vellumax Script Error"));
}

}  // namespace lists
