#pragma once
// The "Clip" tab: the current clipboard entry in Text0 and the clipboard history in List2.
#include <QWidget>

#include "lists/statuslabel.h"

namespace forms { class ListBox; class TextBox; class CommandButton; class Label; class Line; }
namespace shell { class frmTray; }

namespace lists {

class ClipTab : public QWidget {
    Q_OBJECT
public:
    explicit ClipTab(shell::frmTray* tray);

    forms::TextBox* Text0;
    forms::ListBox* List2;
    forms::CommandButton* Command000;  // "Clear Board "
    forms::CommandButton* Command001;  // "Add to Pad"
    forms::CommandButton* Command003;  // "Delete Entry"
    forms::Label* Label7;
    forms::Line* Line4;
    forms::Line* Line5;
    forms::Line* Line2;
    StatusLabel status;

    void UseClipEntry();
    void DeleteClipEntries();
    void ClearCurrentClip();
    void AddClipToPad();
    void ShowClipEntryToolTip();
    void CutClipUrl();
    // Clears the clipboard and empties entry 0 (its row stays, empty); minimises if asked.
    void EmptyEntry0();

private:
    void List2_Click();
    void List2_DblClick() { UseClipEntry(); }
    void List2_GotFocus();
    void List2_LostFocus() { status.Hide(); }
    void List2_KeyDown(int keyCode, int shift);
    void List2_KeyUp(int keyCode, int shift);
    void List2_OLEDragDrop(const QString& text);
    void Text0_Change();
    void Text0_GotFocus();
    void Text0_LostFocus();
    void Label7_Change() { ShowClipEntryToolTip(); }
    void Label7_DblClick() { CutClipUrl(); }

    // Removes row 0 (when there is one) and inserts `text` as row 0, on the list alone.
    void ReplaceRow0(const QString& text);
    // The current-clip field's text becomes the clipboard text, row 0 and slot 0.
    void MakeText0CurrentClip();
    // Removes the last entry below row 0 whose text equals the current-clip field.
    void RemoveDuplicateOfText0();
    // Selects row 0 alone and makes it the current row.
    void SelectRow0();

    shell::frmTray* m_tray;
};

}  // namespace lists
