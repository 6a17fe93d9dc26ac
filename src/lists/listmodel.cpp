// The Clip-List and Pad-List entry helpers: list control and text texts kept in step.
#include "forms/listbox.h"
#include "shell/frmtray.h"

namespace shell {

namespace {
// Inserts `text` at `pos` of `texts` whose list now holds `count` rows (after the insertion).
void InsertSlot(std::array<QString, ListSlots>& texts, int count, int pos, const QString& text) {
    for (int i = std::min(count, ListSlots) - 1; i > pos; --i) texts[i] = texts[i - 1];
    if (pos >= 0 && pos < ListSlots) texts[pos] = text;
}

// Removes slot `pos`; the list now holds `count` rows (after the removal).
void RemoveSlot(std::array<QString, ListSlots>& texts, int count, int pos) {
    for (int i = pos; i < std::min(count, ListSlots - 1); ++i) texts[i] = texts[i + 1];
    if (count < ListSlots) texts[count].clear();
}

void Deselect(forms::ListBox* list) {
    if (list->ListCount() == 0) return;
    for (int i = 0; i < list->ListCount(); ++i) list->SetSelected(i, false);
    list->SetListIndex(-1);
}
}  // namespace

// Callers keep positions within the list and a list within its 101 texts; a position outside
// that changes nothing.
void frmTray::AddEntry1(QString& EintragName, const QString& Eintrag, int Stelle) {
    if (EintragName.isEmpty()) EintragName = QStringLiteral("[No Name]");
    if (Stelle < 0 || Stelle > List1->ListCount() || List1->ListCount() >= ListSlots) return;
    List1->AddItem(EintragName, Stelle);
    InsertSlot(PadTexts, List1->ListCount(), Stelle, Eintrag);
}

void frmTray::AddEntry2(const QString& Eintrag, int Stelle) {
    if (Stelle < 0 || Stelle > List2->ListCount() || List2->ListCount() >= ListSlots) return;
    List2->AddItem(Eintrag, Stelle);
    InsertSlot(ClipTexts, List2->ListCount(), Stelle, Eintrag);
}

void frmTray::DeleteEntry1(int Stelle) {
    if (Stelle < 0 || Stelle >= List1->ListCount()) return;
    List1->RemoveItem(Stelle);
    RemoveSlot(PadTexts, List1->ListCount(), Stelle);
}

void frmTray::DeleteEntry2(int Stelle) {
    if (Stelle < 0 || Stelle >= List2->ListCount()) return;
    List2->RemoveItem(Stelle);
    RemoveSlot(ClipTexts, List2->ListCount(), Stelle);
}

void frmTray::ClearList1() { Deselect(List1); }
void frmTray::ClearList2() { Deselect(List2); }

}  // namespace shell
