#pragma once
// The "Pad" tab: the Pad-List of named stored texts. List1 shows the names, Text3 and Text101 hold the
// name and text of the entry being edited; buttons, keys, the up-down arrows and drag and drop add,
// update, reorder, delete and exchange entries, and an entry is used as a clipboard text or a script.
#include <QIcon>
#include <QWidget>

#include "lists/statuslabel.h"

namespace forms { class ListBox; class TextBox; class LineTextBox; class CommandButton; class UpDown; }
namespace shell { class frmTray; }

namespace lists {

class PadTab : public QWidget {
    Q_OBJECT
public:
    explicit PadTab(shell::frmTray* tray);

    forms::LineTextBox* Text3;  // the entry's name
    forms::TextBox* Text101;    // the entry's text
    forms::ListBox* List1;
    forms::UpDown* UpDown2;
    forms::CommandButton* Command101;  // "Add" / "Update"
    forms::CommandButton* Command102;  // "Insert" / "Script"
    forms::CommandButton* Command103;  // "Get"
    forms::CommandButton* Command104;  // "Clear"
    forms::CommandButton* Command105;  // "Delete"
    forms::Label* Label13;
    forms::Line* Line6;
    forms::Line* Line7;
    forms::Line* Line3;
    QIcon Image3;  // the picture of "Insert"
    QIcon Image4;  // the picture of "Script"
    StatusLabel status;

    // Uses the current Pad entry: its text goes on the clipboard, or a "{SCRIPT}" entry is typed.
    void UsePadEntry();
    // The insert button and Enter in the list: the Pad text field's text is used the same way.
    void InsertPadText();

    void AddPadEntry();
    void GetPadTextFromClipboard();
    void ClearPadFields();
    void DeletePadEntries();
    void MovePadEntryDown();
    void MovePadEntryUp();

    // Adding a text to the Pad-List: the last entry that already holds `text`, or -1.
    int LastEntryWithText(const QString& text) const;
    // Makes room for a new entry: on a full list the user is asked whether the last entry may go. False
    // when the answer keeps the list full, so nothing may be added.
    bool RoomForNewEntry();

private:
    void List1_Click();
    void List1_DblClick() { UsePadEntry(); }
    void List1_GotFocus();
    void List1_LostFocus();
    void List1_KeyDown(int keyCode, int shift);
    void List1_OLEDragDrop(const QString& text);
    void List1_OLEStartDrag(QString& text);
    void Text101_Change();
    void Text101_GotFocus();
    void Text3_Change();
    void Text3_GotFocus();
    void Text3_KeyPress();
    void Label13_Change();
    void Label13_DblClick();

    // Moves entry `from` (name and text) to `to`; the list's selection marks are not touched.
    void MoveEntry(int from, int to);
    // "Update" when the list has a current entry, else "Add".
    void SetAddCaption();
    // Keeps the status word when the flag asks for it, else shows `length`; shows the label either way.
    void ShowFieldLength(qsizetype length);
    // The used entry moves to the top under the name in Text3 (`LastSort` "1").
    bool LastSortOn() const;
    void MoveCurrentToTop();
    void PutOnClipboard(const QString& text);

    shell::frmTray* m_tray;
};

}  // namespace lists
