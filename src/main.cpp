// Vellumax: the clipboard history in the system tray.
#include <QApplication>
#include <cstdio>

#include "forms/keyrepeat.h"
#include "platform/display.h"
#include "platform/x11keysender.h"
#include "shell/frmtray.h"
#include "shell/sessionend.h"

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // The program needs an X display (directly or through XWayland); say so plainly when there is none.
    if (!platform::DisplayReachable()) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "vellumax: cannot open the X display%s%s; Vellumax needs an X11 desktop session.\n",
                     display.isEmpty() ? " (DISPLAY is not set)" : " ", display.isEmpty() ? "" : display.constData());
        return 1;
    }
    shell::SessionEnd::CatchSignals();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumax"));
    QApplication::setQuitOnLastWindowClosed(false);
    forms::KeyRepeatGuard::Install();
    platform::SetKeySender(platform::MakeSystemKeySender());

    shell::frmTray tray;
    // The session ending and the task being ended from outside run the exit sequence, also during the start.
    shell::SessionEnd sessionEnd(tray);
    if (!tray.Form_Load()) return tray.StartExitStatus;
    sessionEnd.Running();
    return app.exec();
}
