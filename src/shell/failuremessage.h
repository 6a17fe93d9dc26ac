#pragma once
// The message box of a failure that can come again while its box is up (the clipboard poll and the timers go on
// under a box): the failures meanwhile open no box of their own, so a full disk opens one box, not one per write.
#include <QString>

namespace shell {

class frmTray;

class FailureMessage {
public:
    // Shows the box through the main window (with its topmost hand-over), or plainly where there is none yet;
    // nothing while this message's box is up.
    void Show(frmTray* tray, const QString& text, int style, const QString& title);

private:
    bool m_up = false;
};

}  // namespace shell
