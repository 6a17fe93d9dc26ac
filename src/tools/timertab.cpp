#include "tools/timertab.h"

#include <QVBoxLayout>

#include "forms/textbox.h"
#include "shell/frmtray.h"

namespace tools {

TimerTab::TimerTab(shell::frmTray* tray) : QWidget(tray), Text13(new forms::LineTextBox(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Text13);
    layout->addStretch(1);
}

}  // namespace tools
