#pragma once
// The context menu of a text field, with the toolkit's own entries (Undo, Redo, Cut, Copy, Paste, Delete, Select
// All), built without asking the clipboard's owner anything: the toolkit's own menu asks it whether there is text
// to paste and waits for the answer, for seconds when the owner hangs. Paste is offered unless the clipboard is
// known to hold no text.
#include <QPoint>
#include <functional>

class QWidget;

namespace forms {

struct EditMenuItems {
    bool editable = true;  // Undo, Redo, Cut, Paste and Delete are offered in an editable field only
    bool canUndo = false;
    bool canRedo = false;
    bool hasSelection = false;
    bool canSelectAll = false;
    std::function<void()> undo, redo, cut, copy, paste, remove, selectAll;
};

// Pops the menu up at `globalPos`; it belongs to `field` and deletes itself once closed.
void PopUpEditMenu(QWidget* field, const QPoint& globalPos, const EditMenuItems& items);

}  // namespace forms
