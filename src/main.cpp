// Vellumax: the clipboard history in the system tray.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <cstdio>

#include "platform/display.h"
#include "platform/x11keysender.h"
#include "shell/frmtray.h"

namespace {

int g_signalPipe[2] = {-1, -1};

void OnSignal(int signo) {
    const char c = char(signo);
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &c, 1);
}

void InstallSignalHandlers() {
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnSignal;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "xcb");
    // The program needs an X display (directly or through XWayland); say so plainly when there is none.
    if (!platform::DisplayReachable()) {
        const QByteArray display = qgetenv("DISPLAY");
        std::fprintf(stderr, "vellumax: cannot open the X display%s%s; Vellumax needs an X11 desktop session.\n",
                     display.isEmpty() ? " (DISPLAY is not set)" : " ", display.isEmpty() ? "" : display.constData());
        return 1;
    }
    InstallSignalHandlers();

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vellumax"));
    QApplication::setQuitOnLastWindowClosed(false);
    platform::SetKeySender(platform::MakeSystemKeySender());

    shell::frmTray tray;
    if (!tray.Form_Load()) return tray.StartExitStatus;

    // The session ending and the task being ended from outside both run the exit sequence.
    QSocketNotifier signalNotifier(g_signalPipe[0], QSocketNotifier::Read);
    QObject::connect(&signalNotifier, &QSocketNotifier::activated, &tray, [&tray] {
        char c = 0;
        while (read(g_signalPipe[0], &c, 1) > 0) {
        }
        tray.Unload(c == SIGHUP ? forms::vbAppWindows : forms::vbAppTaskManager);
    });
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &tray,
                     [&tray](QSessionManager&) { tray.Unload(forms::vbAppWindows); });
    QObject::connect(&app, &QCoreApplication::aboutToQuit, &tray, [&tray] { tray.Unload(forms::vbAppWindows); });
    return app.exec();
}
