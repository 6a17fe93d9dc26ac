// The tray menu's structure and its popup.
#include "traymenu/traymenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "shell/frmtray.h"
#include "shell/systray.h"
#include "platform/notifyicon.h"

namespace traymenu {

namespace {
QAction* AddItem(QMenu* menu, const char* name, const QString& caption, bool visible = true) {
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setVisible(visible);
    return item;
}

QAction* AddSeparator(QMenu* menu, const char* name, bool visible) {
    QAction* item = menu->addSeparator();
    item->setObjectName(QLatin1String(name));
    item->setVisible(visible);
    return item;
}

template <std::size_t Count>
void AddEntryItems(QMenu* menu, std::array<QAction*, Count>& items, const char* name, bool firstVisible) {
    for (std::size_t i = 0; i < Count; ++i) {
        items[i] = menu->addAction(QString());
        items[i]->setObjectName(QLatin1String(name) + QString::number(i + 1));
        items[i]->setVisible(i == 0 && firstVisible);
    }
}

QMenu* AddSubmenu(QMenu* menu, const char* name, const QString& caption, QAction*& header) {
    auto* sub = new QMenu(caption, menu);
    sub->setObjectName(QLatin1String(name) + QLatin1String("Menu"));
    header = menu->addMenu(sub);
    header->setObjectName(QLatin1String(name));
    header->setVisible(false);
    return sub;
}
}  // namespace

TrayMenu::TrayMenu(shell::frmTray* tray) : QObject(tray), m_tray(tray) {
    Build();
    Connect();
    tray->mnuBase = mnuBase;
    tray->mnuOnTop = mnuOnTop;
    // A StatusNotifierItem host shows the menu itself; it is handed over with the tray icon.
    shell::TrayNotifyIcon().SetDesktopMenu(mnuBase);
}

void TrayMenu::Build() {
    mnuBase = new QMenu(QStringLiteral("&Optionen"), m_tray);
    mnuBase->setObjectName(QStringLiteral("mnuBase"));
    mnuShow = AddItem(mnuBase, "mnuShow", QStringLiteral("Show &Vellumax"));
    mnuClear = AddItem(mnuBase, "mnuClear", QStringLiteral("Clear &ClipBoard"));
    mnuTrennlinie3 = AddSeparator(mnuBase, "mnuTrennlinie3", false);
    AddEntryItems(mnuBase, mnuClip, "mnuClip", false);
    mnuClipsMenu = AddSubmenu(mnuBase, "mnuClips", QStringLiteral("Clip Entries"), mnuClips);
    AddEntryItems(mnuClipsMenu, mnuClipSub, "mnuClipSub", true);
    mnuTrennlinie5 = AddSeparator(mnuBase, "mnuTrennlinie5", false);
    AddEntryItems(mnuBase, mnuPad, "mnuPad", false);
    mnuPadsMenu = AddSubmenu(mnuBase, "mnuPads", QStringLiteral("Pad Entries"), mnuPads);
    AddEntryItems(mnuPadsMenu, mnuPadSub, "mnuPadSub", true);
    mnuTrennlinie4 = AddSeparator(mnuBase, "mnuTrennlinie4", true);
    mnuOnTop = AddItem(mnuBase, "mnuOnTop", QStringLiteral("&Always on Top"));
    mnuOnTop->setCheckable(true);
    mnuOnTop->setChecked(true);
    mnuSettings = AddItem(mnuBase, "mnuSettings", QStringLiteral("&Settings..."));
    mnuTrennlinie = AddSeparator(mnuBase, "mnuTrennlinie", true);
    mnuInfo = AddItem(mnuBase, "mnuInfo", QStringLiteral("&Info..."));
    mnuStartHelp = AddItem(mnuBase, "mnuStartHelp", QStringLiteral("Start&Help..."));
    mnuTrennlinie2 = AddSeparator(mnuBase, "mnuTrennlinie2", true);
    mnuEnd = AddItem(mnuBase, "mnuEnd", QStringLiteral("E&xit Vellumax"));
}

void TrayMenu::Connect() {
    connect(mnuBase, &QMenu::aboutToShow, this, &TrayMenu::Menu_AboutToShow);
    connect(mnuShow, &QAction::triggered, this, &TrayMenu::mnuShow_Click);
    connect(mnuClear, &QAction::triggered, this, &TrayMenu::mnuClear_Click);
    // Item 1 of the Clip part shows the current clip and has no command.
    for (int n = 2; n <= NormalItems; ++n)
        connect(mnuClip[n - 1], &QAction::triggered, this, [this, n] { mnuClip_Click(n); });
    for (int n = 2; n <= CollapsedItems; ++n)
        connect(mnuClipSub[n - 1], &QAction::triggered, this, [this, n] { mnuClip_Click(n); });
    for (int n = 1; n <= NormalItems; ++n)
        connect(mnuPad[n - 1], &QAction::triggered, this, [this, n] { mnuPad_Click(n); });
    for (int n = 1; n <= CollapsedItems; ++n)
        connect(mnuPadSub[n - 1], &QAction::triggered, this, [this, n] { mnuPad_Click(n); });
    connect(mnuOnTop, &QAction::triggered, this, &TrayMenu::mnuOnTop_Click);
    connect(mnuSettings, &QAction::triggered, this, &TrayMenu::mnuSettings_Click);
    connect(mnuInfo, &QAction::triggered, this, &TrayMenu::mnuInfo_Click);
    connect(mnuStartHelp, &QAction::triggered, this, &TrayMenu::mnuStartHelp_Click);
    connect(mnuEnd, &QAction::triggered, this, &TrayMenu::mnuEnd_Click);
}

void TrayMenu::PopUp() {
    RebuildClipPart();
    RebuildPadPart();
    // The popup grabs the pointer and the keyboard itself, so it closes on a click elsewhere; the
    // window the user worked in stays the active one (a Pad script is typed into it).
    m_rebuiltForPopup = true;
    mnuBase->popup(QCursor::pos());
    m_rebuiltForPopup = false;
}

void TrayMenu::Menu_AboutToShow() {
    // A menu the desktop shows (a StatusNotifierItem host) was not rebuilt by a right press here.
    if (m_rebuiltForPopup) {
        m_rebuiltForPopup = false;
        return;
    }
    RebuildClipPart();
    RebuildPadPart();
}

void TrayMenu::CloseMenus() {
    mnuClipsMenu->hide();
    mnuPadsMenu->hide();
    mnuBase->hide();
}

}  // namespace traymenu

namespace shell {

void frmTray::AktualisiereContextMnu() { trayMenu->RebuildClipPart(); }

void frmTray::AktualisiereContextMnu2() { trayMenu->RebuildPadPart(); }

void frmTray::SysTrayMouseEventHandler() { trayMenu->PopUp(); }

}  // namespace shell
