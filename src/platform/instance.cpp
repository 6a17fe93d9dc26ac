#include "platform/instance.h"

#include <QDir>
#include <QLockFile>
#include <unistd.h>

#include <memory>

namespace platform {

namespace {
QString LockPath() {
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists()) dir = QDir::tempPath() + QStringLiteral("/vellumax-%1").arg(geteuid());
    QDir().mkpath(dir);
    return dir + QStringLiteral("/vellumax.lock");
}
}  // namespace

bool PreviousInstance() {
    static std::unique_ptr<QLockFile> held;
    if (held) return false;
    auto lock = std::make_unique<QLockFile>(LockPath());
    lock->setStaleLockTime(0);  // a lock counts only while its process lives
    if (!lock->tryLock(0)) return lock->error() == QLockFile::LockFailedError;
    held = std::move(lock);
    return false;
}

}  // namespace platform
