// What the tray menu's items do when chosen.
#include <QAction>

#include "forms/listbox.h"
#include "lists/cliptab.h"
#include "lists/padtab.h"
#include "shell/frmtray.h"
#include "shell/ontop.h"
#include "shell/settings.h"
#include "traymenu/traymenu.h"

namespace traymenu {

void TrayMenu::mnuShow_Click() { m_tray->Show(); }

void TrayMenu::mnuClear_Click() {
    shell::frmTray& t = *m_tray;
    t.Timer1->SetEnabled(false);
    // The clipboard, the current-clip field, row 0 and slot 0 are emptied; minimised when asked.
    t.clipTab->EmptyEntry0();
    t.IconFlashState = -1;
    t.Timer1->SetEnabled(true);
    t.clipTab->status.ShowWord(QStringLiteral("Cleared"));
    t.AktualisiereCle2();
}

void TrayMenu::mnuClip_Click(int N) {
    shell::frmTray& t = *m_tray;
    // The list as it is now counts, not the one the captions were built from.
    if (t.List2->ListCount() < N) return;
    CloseMenus();
    t.ClearList2();
    t.List2->SetListIndex(N - 1);
    t.List2->SetSelected(N - 1, true);
    t.clipTab->UseClipEntry();
}

void TrayMenu::mnuPad_Click(int N) {
    shell::frmTray& t = *m_tray;
    if (t.List1->ListCount() < N) return;
    // Nothing of the menu may stay up while a script's keys go to the window the user works in.
    CloseMenus();
    t.List1->SetListIndex(N - 1);
    t.padTab->UsePadEntry();
}

void TrayMenu::mnuOnTop_Click() {
    shell::frmTray& t = *m_tray;
    // A chosen check item has already switched its mark: it now shows the state asked for.
    if (mnuOnTop->isChecked()) {
        shell::SetOnTop(&t);
        shell::WriteSetting(QStringLiteral("Intern"), QStringLiteral("AlwaysOnTop"), QStringLiteral("1"));
    } else {
        shell::SetNotOnTop(&t);
        shell::WriteSetting(QStringLiteral("Intern"), QStringLiteral("AlwaysOnTop"), QStringLiteral("2"));
    }
    if (t.WindowState() == forms::WindowState::Minimized) t.MinimizeAndSave();
    else t.ShowWithoutStateChange();
}

void TrayMenu::mnuSettings_Click() { m_tray->ShowSettings(); }

void TrayMenu::mnuInfo_Click() { m_tray->ShowAbout(); }

void TrayMenu::mnuStartHelp_Click() { m_tray->ShowStartHelp(); }

void TrayMenu::mnuEnd_Click() {
    CloseMenus();
    m_tray->Unload(forms::vbFormCode);
}

}  // namespace traymenu
