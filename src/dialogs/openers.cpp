// The openers of the secondary windows: each is loaded once and shown modeless; an open one is
// only brought up again, and the exit sequence unloads whichever are open.
#include <QPointer>

#include "dialogs/frmabout.h"
#include "dialogs/frmsettings.h"
#include "dialogs/frmstarthelp.h"
#include "shell/frmtray.h"
#include "tools/frmmessage.h"

namespace shell {

namespace {
QPointer<dialogs::frmAbout> g_about;
QPointer<dialogs::frmSettings> g_settings;
QPointer<dialogs::frmStartHelp> g_startHelp;

template <class Window>
Window* Open(QPointer<Window>& window) {
    if (!window || window->IsUnloaded()) window = new Window;
    window->Open();
    return window;
}

template <class Window>
void UnloadIfOpen(QPointer<Window>& window) {
    if (window && !window->IsUnloaded()) window->Unload();
}
}  // namespace

void frmTray::ShowSettings() { Open(g_settings); }
void frmTray::ShowAbout() { Open(g_about); }
void frmTray::ShowStartHelp() { Open(g_startHelp); }

void frmTray::UnloadSecondaryWindows() {
    UnloadIfOpen(g_about);
    tools::frmMessage::UnloadIfLoaded();
    UnloadIfOpen(g_settings);
    UnloadIfOpen(g_startHelp);
}

}  // namespace shell
