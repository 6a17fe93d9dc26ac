#include "platform/instance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSocketNotifier>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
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

// The abstract socket address of the instance that holds the lock at `lockPath`.
socklen_t NameAddress(const QString& lockPath, sockaddr_un& address) {
    const QByteArray name = "vellumax-" + QByteArray::number(::geteuid()) + '-' +
                            QCryptographicHash::hash(QFile::encodeName(lockPath), QCryptographicHash::Sha256)
                                .toHex()
                                .left(32);
    address = {};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path + 1, name.constData(), size_t(name.size()));  // sun_path[0] = 0: abstract
    return socklen_t(offsetof(sockaddr_un, sun_path) + 1 + size_t(name.size()));
}

// Whether the name is held by a process of this user (one that answers with its credentials).
bool NameHeldByThisUser(const sockaddr_un& address, socklen_t length) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return false;
    bool ours = false;
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0) {
        ucred peer{};
        socklen_t size = sizeof peer;
        ours = ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == ::geteuid();
    }
    ::close(fd);
    return ours;
}

}  // namespace

InstanceLock::InstanceLock() = default;

InstanceLock::~InstanceLock() {
    m_asked.reset();
    if (m_name >= 0) ::close(m_name);
}

InstanceState InstanceLock::Take() {
    if (m_lock) return InstanceState::First;
    m_error.clear();
    const QString folder = LockFolder(m_error);
    if (folder.isEmpty()) return InstanceState::NoLock;
    const QString path = folder + QStringLiteral("/vellumax.lock");
    auto lock = std::make_unique<QLockFile>(path);
    lock->setStaleLockTime(0);  // a lock counts only while its process lives
    if (lock->tryLock(0)) {
        // The file may have been removed under a running instance: its name still tells.
        sockaddr_un address;
        const socklen_t length = NameAddress(path, address);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::bind(fd, reinterpret_cast<const sockaddr*>(&address), length) == 0 && ::listen(fd, 8) == 0) {
            m_name = fd;
            // A start that asks is let go at once.
            m_asked = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
            QObject::connect(m_asked.get(), &QSocketNotifier::activated, [fd] {
                for (int asking; (asking = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) ::close(asking);
            });
        } else {
            const bool taken = fd >= 0 && errno == EADDRINUSE;
            if (fd >= 0) ::close(fd);
            if (taken && NameHeldByThisUser(address, length)) return InstanceState::AlreadyRunning;
        }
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
