#include "shell/failuremessage.h"

#include "platform/messagebox.h"
#include "shell/frmtray.h"

namespace shell {

void FailureMessage::Show(frmTray* tray, const QString& text, int style, const QString& title) {
    if (m_up) return;
    m_up = true;
    if (tray) tray->MessageBox(text, style, title);
    else platform::ShowMessageBox(text, style, title);
    m_up = false;
}

}  // namespace shell
