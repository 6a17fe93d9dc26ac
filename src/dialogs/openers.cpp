// The openers of the secondary windows: the settings dialog, the information box and the start-up help.
#include "shell/frmtray.h"

namespace shell {

void frmTray::ShowSettings() {
    // The settings dialog comes with the dialogs.
}

void frmTray::ShowAbout() {
    // The information box comes with the dialogs.
}

void frmTray::ShowStartHelp() {
    // The start-up help comes with the dialogs.
}

}  // namespace shell
