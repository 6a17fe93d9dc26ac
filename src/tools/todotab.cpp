#include "tools/todotab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/listbox.h"
#include "forms/textbox.h"
#include "shell/frmtray.h"

namespace tools {

ToDoTab::ToDoTab(shell::frmTray* tray)
    : QWidget(tray),
      Text1(new forms::LineTextBox(this)),
      List3(new forms::ListBox(this)),
      Label12(lists::StatusLabel::MakeLabel(this, QStringLiteral("Length of ToDo-List entry"))),
      Line11(new forms::Line(Qt::Vertical, this)),
      Line12(new forms::Line(Qt::Vertical, this)),
      status(Label12, Line11, Line12) {
    tray->List3 = List3;
    tray->Text1 = Text1;
    List3->SetCheckStyle(true);
    List3->setSelectionMode(QAbstractItemView::SingleSelection);
    List3->setDragEnabled(false);
    List3->setAcceptDrops(false);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(Text1);
    layout->addLayout(status.SeparatorRow(new forms::Line(Qt::Horizontal, this)));
    layout->addWidget(List3, 1);
}

}  // namespace tools

namespace shell {

void frmTray::RefreshToDoList() {
    // Removing the completed entries comes with the ToDo-List's editing.
}

}  // namespace shell
