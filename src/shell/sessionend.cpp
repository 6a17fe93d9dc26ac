#include "shell/sessionend.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <unistd.h>

#include <QApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QThread>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/keysender.h"
#include "platform/messagebox.h"
#include "platform/x11clipboardreader.h"
#include "shell/frmtray.h"

namespace shell {

namespace {

int g_signalPipe[2] = {-1, -1};
SessionEnd* g_session = nullptr;
volatile sig_atomic_t g_limitArmed = 0;

void OnTimeLimit(int) {
    static const char message[] = "vellumax: the end took too long; ending without finishing the exit sequence\n";
    [[maybe_unused]] const ssize_t n = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
}

// From the first sign of the end on, the process has kEndLimitMs to go, whatever holds up the main thread (a
// clipboard owner that does not answer the first read of the start, a stalled disk). Every list file is written
// by rename, so a cut never leaves a broken file. Safe in a signal handler.
void ArmEndLimit() {
    if (g_limitArmed) return;
    g_limitArmed = 1;
    itimerval limit{};
    limit.it_value.tv_usec = SessionEnd::kEndLimitMs * 1000;
    setitimer(ITIMER_REAL, &limit, nullptr);
}

void OnSignalCaught(int signo) {
    ArmEndLimit();
    platform::StopKeySending();  // a script being typed stops before its next key
    platform::X11ClipboardReader::CancelWaits();  // a start waiting for the clipboard goes on at once
    const char c = char(signo);
    [[maybe_unused]] const ssize_t n = write(g_signalPipe[1], &c, 1);
}

// Ends the process after the clean-up's time unless it has ended by then.
void EndTeardownInTime() {
    std::thread([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(SessionEnd::kTeardownLimitMs));
        _exit(0);
    }).detach();
}

void EndProcessNow() {
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

}  // namespace

void SessionEnd::CatchSignals() {
    if (g_signalPipe[0] >= 0 || pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
    struct sigaction sa {};
    sa.sa_handler = OnSignalCaught;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    for (int s : {SIGTERM, SIGINT, SIGHUP}) sigaction(s, &sa, nullptr);
    sa.sa_handler = OnTimeLimit;
    sigaction(SIGALRM, &sa, nullptr);
}

SessionEnd::SessionEnd(frmTray& tray) : m_tray(tray) {
    g_session = this;
    if (g_signalPipe[0] >= 0) {
        m_signals = std::make_unique<QSocketNotifier>(g_signalPipe[0], QSocketNotifier::Read);
        connect(m_signals.get(), &QSocketNotifier::activated, this, &SessionEnd::OnSignal);
    }
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { CommitData(); });
        connect(app, &QCoreApplication::aboutToQuit, this, [this] { End(forms::vbAppWindows); });
        // The session manager's "die" reaches the application as a Quit event, which would first ask every
        // window to close, and the main window's close only hides it.
        app->installEventFilter(this);
    }
}

SessionEnd::~SessionEnd() {
    if (g_session == this) g_session = nullptr;
}

void SessionEnd::Running() {
    m_running = true;
    // The platform ends the process with exit() when the X connection breaks; the lists are written first.
    static const bool registered = std::atexit(&SessionEnd::OnProcessExit) == 0;
    (void)registered;
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit && m_running) {
        End(forms::vbAppWindows);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void SessionEnd::OnSignal() {
    char c = 0, last = 0;
    while (read(g_signalPipe[0], &c, 1) > 0) last = c;
    End(last == SIGHUP ? forms::vbAppWindows : forms::vbAppTaskManager);
}

void SessionEnd::CommitData() {
    if (m_ending || !m_tray.ListsLoaded) return;
    m_tray.AktualisiereCle3();
    m_tray.AktualisiereCle2();
    m_tray.AktualisiereCle1();
}

void SessionEnd::End(int mode) {
    if (m_ending) return;
    m_ending = true;
    ArmEndLimit();
    platform::StopKeySending();
    // Nobody is there to answer a box any more.
    platform::SetMessagesToStderr(true);
    // A start interrupted before its lists were loaded has nothing of its own to write.
    if (m_tray.ListsLoaded) m_tray.Unload(mode);
    // Inside a message box or a menu, or before the main loop runs, the code that opened it must not go on: end
    // here. Otherwise leave the main loop and clean up, within a bound.
    if (!m_running || QApplication::activeModalWidget() || QApplication::activePopupWidget()) EndProcessNow();
    EndTeardownInTime();
    QCoreApplication::exit(0);
}

void SessionEnd::OnProcessExit() {
    SessionEnd* session = g_session;
    if (!session || session->m_ending || !QCoreApplication::instance() ||
        QThread::currentThread() != QCoreApplication::instance()->thread())
        return;
    session->m_ending = true;
    ArmEndLimit();
    platform::SetMessagesToStderr(true);
    std::fputs("vellumax: the connection to the X server broke; saving the lists\n", stderr);
    if (session->m_tray.ListsLoaded) session->m_tray.Unload(forms::vbAppWindows);
}

}  // namespace shell
