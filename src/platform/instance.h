#pragma once
// The single-instance lock: a per-user QLockFile that a crashed instance does not leave behind.
// It lies in $XDG_RUNTIME_DIR when that names a folder; otherwise in "vellumax-<uid>" below the
// temporary folder, made 0700 and used only while it is ours and nobody else may write to it.
// The lock fails closed: when it cannot be made, no instance may run.
// Beside the file the holder keeps a socket name in Linux's abstract namespace, named after the user and the
// lock's path: a clean-up that removes the file cannot remove the name, which goes only with the holder. A name
// that another user holds does not count; the file alone decides then.
#include <QString>
#include <memory>

class QLockFile;
class QSocketNotifier;

namespace platform {

enum class InstanceState {
    First,           // this instance holds the lock
    AlreadyRunning,  // another live instance holds it
    NoLock,          // the lock cannot be made here; the program must not run
};

class InstanceLock {
public:
    InstanceLock();
    ~InstanceLock();
    // Takes the lock, or tells why not. Once held, it is held until the object goes.
    InstanceState Take();
    // Why the latest Take gave NoLock, for a message.
    QString Error() const { return m_error; }

private:
    std::unique_ptr<QLockFile> m_lock;
    int m_name = -1;  // the listening socket bound to the name
    std::unique_ptr<QSocketNotifier> m_asked;
    QString m_error;
};

// The program's own lock, taken by the first call for the rest of the process's life.
InstanceState PreviousInstance(QString* error = nullptr);

}  // namespace platform
