#pragma once
// Things that stand where a file is expected and cannot be read: a FIFO, a folder, a file whose
// every read fails with an I/O error, a file without read permission. The tests run as root, who
// reads any file whatever its mode; `WithoutOverride` takes that right from the calling thread
// for a while, as an ordinary user never has it.
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <vector>

#include "support/testenv.h"

namespace unreadable {

// While it lives, the calling thread reads and writes files by their modes only (no
// CAP_DAC_OVERRIDE, no CAP_DAC_READ_SEARCH). The program runs its file work on that thread.
class WithoutOverride {
public:
    WithoutOverride() {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0) return;
        __user_cap_data_struct dropped[2] = {m_saved[0], m_saved[1]};
        dropped[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_active = ::syscall(SYS_capset, &m_header, dropped) == 0;
    }
    ~WithoutOverride() {
        if (m_active) ::syscall(SYS_capset, &m_header, m_saved);
    }
    WithoutOverride(const WithoutOverride&) = delete;
    WithoutOverride& operator=(const WithoutOverride&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_active = false;
};

enum class Kind { Fifo, Folder, IoError, NoPermission };

inline const char* Name(Kind kind) {
    switch (kind) {
    case Kind::Fifo: return "a FIFO";
    case Kind::Folder: return "a folder";
    case Kind::IoError: return "a file that fails with an I/O error";
    case Kind::NoPermission: return "a file of mode 000";
    }
    return "?";
}

inline std::vector<Kind> AllKinds() { return {Kind::Fifo, Kind::Folder, Kind::IoError, Kind::NoPermission}; }

// The errno a read of it gives (ENOTREGULAR of platform/regularfile.h for the first two).
inline int ExpectedError(Kind kind, int notRegular) {
    switch (kind) {
    case Kind::Fifo:
    case Kind::Folder: return notRegular;
    case Kind::IoError: return EIO;
    case Kind::NoPermission: return EACCES;
    }
    return 0;
}

// Makes `kind` at `path` (the folder above it is created); `contents` is what a regular file
// (mode 000) holds. A file of I/O errors is a symbolic link to this process's /proc/self/mem,
// whose first page is never mapped.
inline bool Make(Kind kind, const QString& path, const QByteArray& contents = "kept contents") {
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray p = QFile::encodeName(path);
    switch (kind) {
    case Kind::Fifo: return ::mkfifo(p.constData(), 0600) == 0;
    case Kind::Folder: return QDir().mkpath(path) && (testenv::WriteFile(path + "/inside", contents), true);
    case Kind::IoError: return ::symlink("/proc/self/mem", p.constData()) == 0;
    case Kind::NoPermission: testenv::WriteFile(path, contents); return ::chmod(p.constData(), 0) == 0;
    }
    return false;
}

// What kind of thing stands at `path` now (by lstat), for checks that a kept thing is the old one.
inline mode_t Type(const QString& path) {
    struct stat st {};
    if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & S_IFMT;
}

inline mode_t TypeOf(Kind kind) {
    switch (kind) {
    case Kind::Fifo: return S_IFIFO;
    case Kind::Folder: return S_IFDIR;
    case Kind::IoError: return S_IFLNK;
    case Kind::NoPermission: return S_IFREG;
    }
    return 0;
}

}  // namespace unreadable
