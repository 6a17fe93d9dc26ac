#include "lists/padtab.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "forms/listbox.h"
#include "forms/textbox.h"
#include "shell/frmtray.h"

namespace lists {

PadTab::PadTab(shell::frmTray* tray)
    : QWidget(tray),
      Text3(new forms::LineTextBox(this)),
      Text101(new forms::TextBox(this)),
      List1(new forms::ListBox(this)),
      Label13(StatusLabel::MakeLabel(this, QStringLiteral("Length of Pad-List entry"))),
      Line6(new forms::Line(Qt::Vertical, this)),
      Line7(new forms::Line(Qt::Vertical, this)),
      status(Label13, Line6, Line7) {
    tray->List1 = List1;
    tray->Text3 = Text3;
    tray->Text101 = Text101;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(Text3);
    layout->addWidget(Text101, 2);
    layout->addLayout(status.SeparatorRow(new forms::Line(Qt::Horizontal, this)));
    layout->addWidget(List1, 5);
}

void PadTab::UsePadEntry() {
    // Comes with the Pad-List's editing.
}

void PadTab::InsertPadText() {
    // Comes with the Pad-List's editing.
}

}  // namespace lists
