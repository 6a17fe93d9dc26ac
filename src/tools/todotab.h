#pragma once
// The "ToDo" tab: the check-box list of ToDo entries and the entry field. The list stands here so
// the ToDo-List loads and saves; the tab's own actions come with the ToDo-List's editing.
#include <QWidget>

#include "lists/statuslabel.h"

namespace forms { class ListBox; class LineTextBox; }
namespace shell { class frmTray; }

namespace tools {

class ToDoTab : public QWidget {
    Q_OBJECT
public:
    explicit ToDoTab(shell::frmTray* tray);
    forms::LineTextBox* Text1;
    forms::ListBox* List3;
    forms::Label* Label12;
    forms::Line* Line11;
    forms::Line* Line12;
    lists::StatusLabel status;
};

}  // namespace tools
