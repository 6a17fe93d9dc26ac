#include "dialogs/secondarywindow.h"

#include "forms/twips.h"
#include "platform/display.h"
#include "shell/ontop.h"

namespace dialogs {

SecondaryWindow::SecondaryWindow(const QString& caption, bool closeBox) {
    setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox) flags |= Qt::WindowCloseButtonHint;
    setWindowFlags(flags);
    SetTitleButtons(closeBox ? TitleButtons::CloseOnly : TitleButtons::None);
    setAttribute(Qt::WA_DeleteOnClose, false);
}

void SecondaryWindow::Open() {
    if (!m_loaded) {
        m_loaded = true;
        setFixedSize(sizeHint());
        Form_Load();
        platform::KeepOutOfTaskbar(this);
    }
    // One a window manager iconified anyway comes back as it was.
    if (windowState() & Qt::WindowMinimized) setWindowState(windowState() & ~Qt::WindowMinimized);
    show();
    raise();
    activateWindow();
}

void SecondaryWindow::BeginLoad() {
    shell::TopmostHandOverLoad();
    CentreOnScreen();
}

void SecondaryWindow::CentreOnScreen() {
    MoveTwips((forms::ScreenWidthTwips() - WidthTwips()) / 2, (forms::ScreenHeightTwips() - HeightTwips()) / 2);
}

void SecondaryWindow::Form_Unload() {
    shell::TopmostHandOverUnload();
    deleteLater();
}

}  // namespace dialogs
