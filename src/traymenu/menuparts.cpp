// The rebuild of the tray menu's Clip and Pad parts, and the tray tool tip that ends the Clip part.
#include <QAction>
#include <QMenu>

#include "forms/listbox.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/settings.h"
#include "shell/systray.h"
#include "shell/windowsversion.h"
#include "traymenu/menucaption.h"
#include "traymenu/traymenu.h"
#include "traymenu/traytip.h"

namespace traymenu {

using shell::ReadNumber;
using shell::ReadSetting;

namespace {
QString Intern(const char* name, const char* defaultValue) {
    return ReadSetting(QStringLiteral("Intern"), QLatin1String(name), QLatin1String(defaultValue));
}

// The item rule: shown when its count reaches k and it has a text (or needs none); a shown item
// gets its caption, a hidden one keeps its last.
void SetItem(QAction* item, bool shown, const QString& prefix, const QString& text, double L) {
    if (shown) item->setText(EntryCaption(prefix, text, L));
    item->setVisible(shown);
}

// The two separators and submenu headers of a part, by its counts.
void SetPartFrame(QAction* separator, QAction* header, bool empty, double normal, double collapsed) {
    if (empty || (collapsed == 0 && normal == 0)) {
        separator->setVisible(false);
        header->setVisible(false);
        return;
    }
    separator->setVisible(true);
    header->setVisible(collapsed != 0);
}
}  // namespace

void TrayMenu::RebuildClipPart() {
    const auto& texts = m_tray->ClipTexts;
    MenuEntriesMaxCache = shell::NumberText(ReadNumber(Intern("MenuEntriesMax", "5")));
    const double normal = ReadNumber(MenuEntriesMaxCache);
    const double collapsed = ReadNumber(Intern("MenuEntriesSubMax", "0"));
    const double L = CaptionLength(Intern("MenuEntriesLen", "30"));
    const double L2 = CaptionLength(Intern("MenuEntriesLen2", "30"));

    SetPartFrame(mnuTrennlinie3, mnuClips, false, normal, collapsed);
    // Item 1 of each kind stands for the current clip and stays even when the clipboard holds no text.
    for (int k = 1; k <= NormalItems; ++k) {
        const QString& t = texts[k - 1];
        SetItem(mnuClip[k - 1], normal >= k && (k == 1 || !t.isEmpty()), ClipItemPrefix(k), t, L);
    }
    for (int k = 1; k <= CollapsedItems; ++k) {
        const QString& t = texts[k - 1];
        SetItem(mnuClipSub[k - 1], collapsed >= k && (k == 1 || !t.isEmpty()), SubItemPrefix(k), t, L2);
    }
    ToolTipStep();
}

void TrayMenu::RebuildPadPart() {
    const forms::ListBox* list = m_tray->List1;
    MenuEntriesMax2Cache = shell::NumberText(ReadNumber(Intern("MenuEntriesMax2", "0")));
    const double normal = ReadNumber(MenuEntriesMax2Cache);
    const double collapsed = ReadNumber(Intern("MenuEntriesSubMax2", "10"));
    const double L = CaptionLength(Intern("MenuEntriesLen", "30"));
    const double L2 = CaptionLength(Intern("MenuEntriesLen2", "30"));

    SetPartFrame(mnuTrennlinie5, mnuPads, list->ListCount() == 0, normal, collapsed);
    for (int k = 1; k <= NormalItems; ++k) {
        const QString name = list->List(k - 1);
        SetItem(mnuPad[k - 1], normal >= k && !name.isEmpty(), PadItemPrefix(k), name, L);
    }
    for (int k = 1; k <= CollapsedItems; ++k) {
        const QString name = list->List(k - 1);
        SetItem(mnuPadSub[k - 1], collapsed >= k && !name.isEmpty(), SubItemPrefix(k), name, L2);
    }
}

void TrayMenu::ToolTipStep() {
    shell::frmTray& t = *m_tray;
    const double mode = ReadNumber(Intern("TrayTipMode", "3"));
    const double platformId = mode == 3 ? ReadNumber(shell::WindowsVersionText(QStringLiteral("%Pf%"))) : 0;
    t.TrayTipText = TrayTip(t.ClipTexts[0], mode, platformId, t.windowTitle());
    shell::TrayIconModify(&t, t.FormIcon.cacheKey(), t.TrayIconHandle, t.TrayTipText);
}

}  // namespace traymenu
