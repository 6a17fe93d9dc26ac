#pragma once
// The "Timer" tab. Its message field stands here so the start-up can fill it.
#include <QWidget>

namespace forms { class LineTextBox; }
namespace shell { class frmTray; }

namespace tools {

class TimerTab : public QWidget {
    Q_OBJECT
public:
    explicit TimerTab(shell::frmTray* tray);
    forms::LineTextBox* Text13;  // the timer message
};

}  // namespace tools
