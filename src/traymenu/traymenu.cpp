// The tray icon's context menu and its tool tip.
#include <QCursor>
#include <QMenu>

#include "shell/frmtray.h"

namespace shell {

void frmTray::AktualisiereContextMnu() {
    // The Clip part of the tray menu and the tray tool tip are built here with the tray menu.
}

void frmTray::AktualisiereContextMnu2() {
    // The Pad part of the tray menu is built here with the tray menu.
}

void frmTray::SysTrayMouseEventHandler() {
    AktualisiereContextMnu();
    AktualisiereContextMnu2();
    mnuBase->popup(QCursor::pos());
}

}  // namespace shell
