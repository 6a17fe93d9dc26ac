#pragma once
// The "Calc" tab. Its memory keys stand here, disabled until the memory holds a number.
#include <QWidget>

namespace forms { class CommandButton; }
namespace shell { class frmTray; }

namespace tools {

class CalcTab : public QWidget {
    Q_OBJECT
public:
    explicit CalcTab(shell::frmTray* tray);
    forms::CommandButton* Command38;  // "MR"
    forms::CommandButton* Command39;  // "MC"
};

}  // namespace tools
