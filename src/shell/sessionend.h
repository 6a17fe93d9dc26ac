#pragma once
// How the session's end reaches the program. SIGTERM, SIGINT, SIGHUP, the session manager's quit and the X
// server going away all run the exit sequence of the main window, and the process then ends within a bounded time
// whatever it was doing: a message box open (also one of the start), a clipboard transfer under way, data files
// that cannot be written (their messages then go to stderr). The session manager's request to save its data only
// writes the three lists: a logout that another program cancels leaves the program running.
#include <QObject>
#include <memory>

class QSocketNotifier;

namespace shell {

class frmTray;

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // Catches SIGTERM, SIGINT and SIGHUP from now on; a signal that comes before a SessionEnd exists waits for it
    // (the process ends within kEndLimitMs of it in any case). Takes SIGALRM for that limit.
    static void CatchSignals();

    explicit SessionEnd(frmTray& tray);
    ~SessionEnd() override;

    // The start is through and the main event loop is about to run: the exit sequence may end the loop from now
    // on, and a broken X connection (after which the platform ends the process) first writes the three lists.
    void Running();

    // The session manager asks the program to save its data: the three lists are written.
    void CommitData();
    // The session ends: the exit sequence runs (when the lists have been loaded), then the process ends.
    void End(int mode);

    // How long the end may take in all, and how long the clean-up after the exit sequence.
    static constexpr int kEndLimitMs = 900;
    static constexpr int kTeardownLimitMs = 100;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnSignal();
    static void OnProcessExit();

    frmTray& m_tray;
    std::unique_ptr<QSocketNotifier> m_signals;
    bool m_running = false;
    bool m_ending = false;
};

}  // namespace shell
