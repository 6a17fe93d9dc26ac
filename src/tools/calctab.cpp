#include "tools/calctab.h"

#include <QHBoxLayout>

#include "forms/controls.h"
#include "shell/frmtray.h"

namespace tools {

CalcTab::CalcTab(shell::frmTray* tray)
    : QWidget(tray),
      Command38(new forms::CommandButton(QStringLiteral("MR"), this)),
      Command39(new forms::CommandButton(QStringLiteral("MC"), this)) {
    Command38->setEnabled(false);
    Command39->setEnabled(false);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(Command38, 0, Qt::AlignTop);
    layout->addWidget(Command39, 0, Qt::AlignTop);
    layout->addStretch(1);
}

}  // namespace tools
