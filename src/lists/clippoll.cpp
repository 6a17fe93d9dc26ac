// The clipboard poll: four times a second a new clipboard text becomes Clip entry 0, and the tray
// icon flashes three times after it.
#include "forms/listbox.h"
#include "forms/textbox.h"
#include "lists/cliptab.h"
#include "lists/entrytext.h"
#include "lists/listmax.h"
#include "platform/clipboard.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/settings.h"
#include "shell/systray.h"

namespace shell {

namespace {
// One step of the flash: green, normal, green, normal, green, normal.
void FlashStep(frmTray& tray) {
    const qint16 state = tray.IconFlashState;
    if (state == 0) return;
    const bool green = state == -1 || state == 2 || state == 4;
    tray.TrayIconHandle = green ? tray.Picture1 : tray.FormIcon;
    TrayIconModify(&tray, tray.FormIcon.cacheKey(), tray.TrayIconHandle, tray.TrayTipText);
    tray.IconFlashState = qint16(state == -1 ? 1 : state == 5 ? 0 : state + 1);
}

// Set while a poll that found a new clip runs: a box it opens (a failed write, the size warning)
// lets further ticks run, and those must not start a second poll inside the first.
bool pollUnderWay = false;

const QString kTooLargeMessage = QStringLiteral(
    "The current clipboard entry is larger than 32 KB. To save disk space, Vellumax does not save entries that large - "
    "it will be truncated to 32 KB when it is stored. Of course, this doesn't affect the current clipboard entry "
    "itself.\n\r(You can turn this message off in the \"Settings\" Menu.)");
}  // namespace

void frmTray::TimerAktion() {
    if (pollUnderWay) {
        Timer1->SetEnabled(true);
        return;
    }
    const platform::Clipboard::Content content = platform::Clipboard::Instance().Read();
    const QString text = lists::CutEntryText(content.text);
    const bool cut = text.size() < content.text.size();

    // A secret (a password copied from a password manager) is never recorded.
    if (content.secret || text == ClipTexts[0]) {
        FlashStep(*this);
        Timer1->SetEnabled(true);
        return;
    }

    struct UnderWay {
        UnderWay() { pollUnderWay = true; }
        ~UnderWay() { pollUnderWay = false; }
    } underWay;

    ClipEntriesMaxCache = ReadSetting("Intern", "ClipEntriesMax", "49");
    const int maxIndex = lists::ListMaxIndex(ClipEntriesMaxCache);
    int found = -1;
    for (int i = List2->ListCount() - 1; i >= 1; --i) {
        if (ClipTexts[i] == text) {
            found = i;
            break;
        }
    }
    if (found >= 0) DeleteEntry2(found);
    else if (maxIndex < List2->ListCount() && !ClipTexts[0].isEmpty()) DeleteEntry2(maxIndex);
    // With a maximum of 100 a full list can take all 101 slots and still hold the empty entry 0
    // that the step below drops: drop it first, so that the new text finds its slot.
    if (List2->ListCount() >= ListSlots) DeleteEntry2(0);
    AddEntry2(text, 0);

    Timer1->SetEnabled(false);
    Text0->SetText(text);
    Timer1->SetEnabled(true);

    if (List2->ListCount() > 1 && ClipTexts[1].isEmpty()) DeleteEntry2(1);
    AktualisiereCle2();
    if (ReadNumber(ReadSetting("Intern", "CutURL", "0")) > 1) clipTab->CutClipUrl();

    TrayIconHandle = Picture1;
    TrayIconModify(this, FormIcon.cacheKey(), TrayIconHandle, TrayTipText);
    IconFlashState = 1;

    if (cut && ReadSetting("Intern", "Warning", "2") == "1")
        MessageBox(kTooLargeMessage, 64, QStringLiteral("Vellumax: Entry larger than 32KB"));
    Timer1->SetEnabled(true);
}

}  // namespace shell
