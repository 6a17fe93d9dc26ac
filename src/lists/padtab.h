#pragma once
// The "Pad" tab: named stored texts. The list and its fields stand here so the Pad-List loads and
// saves; the tab's own actions are added with the Pad-List's editing.
#include <QWidget>

#include "lists/statuslabel.h"

namespace forms { class ListBox; class TextBox; class LineTextBox; }
namespace shell { class frmTray; }

namespace lists {

class PadTab : public QWidget {
    Q_OBJECT
public:
    explicit PadTab(shell::frmTray* tray);

    forms::LineTextBox* Text3;  // the entry's name
    forms::TextBox* Text101;    // the entry's text
    forms::ListBox* List1;
    forms::Label* Label13;
    forms::Line* Line6;
    forms::Line* Line7;
    StatusLabel status;

    // Uses the current Pad entry: its text goes on the clipboard, or a "{SCRIPT}" entry is typed.
    void UsePadEntry();
    // The insert button and Enter in the list: the Pad text field's text is used the same way.
    void InsertPadText();
};

}  // namespace lists
