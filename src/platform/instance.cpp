#include "platform/instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// The folder of the lock, or "" with `error` set.
QString LockFolder(QString& error) {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && QFileInfo(runtime).isDir()) return runtime;

    const QString dir = QDir::tempPath() + QStringLiteral("/vellumax-%1").arg(::geteuid());
    const QByteArray path = QFile::encodeName(dir);
    if (::mkdir(path.constData(), 0700) == 0) {
        ::chmod(path.constData(), 0700);  // whatever the umask left
    } else if (errno != EEXIST) {
        error = QStringLiteral("cannot create the folder %1: %2").arg(dir, SystemError(errno));
        return {};
    }
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0)
        error = QStringLiteral("cannot use the folder %1: %2").arg(dir, SystemError(errno));
    else if (!S_ISDIR(st.st_mode))
        error = QStringLiteral("%1 is not a folder").arg(dir);
    else if (st.st_uid != ::geteuid())
        error = QStringLiteral("the folder %1 belongs to another user").arg(dir);
    else if (st.st_mode & (S_IWGRP | S_IWOTH))
        error = QStringLiteral("the folder %1 is writable by other users").arg(dir);
    else
        return dir;
    return {};
}

}  // namespace

InstanceLock::InstanceLock() = default;
InstanceLock::~InstanceLock() = default;

InstanceState InstanceLock::Take() {
    if (m_lock) return InstanceState::First;
    m_error.clear();
    const QString folder = LockFolder(m_error);
    if (folder.isEmpty()) return InstanceState::NoLock;
    const QString path = folder + QStringLiteral("/vellumax.lock");
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // a lock counts only while its process lives
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return InstanceState::First;
    }
    switch (lock->error()) {
    case QLockFile::LockFailedError: return InstanceState::AlreadyRunning;
    case QLockFile::PermissionError: m_error = QStringLiteral("cannot create %1: permission denied").arg(path); break;
    default: m_error = QStringLiteral("cannot create %1").arg(path); break;
    }
    return InstanceState::NoLock;
}

InstanceState PreviousInstance(QString* error) {
    static InstanceLock held;
    const InstanceState state = held.Take();
    if (error) *error = held.Error();
    return state;
}

}  // namespace platform
