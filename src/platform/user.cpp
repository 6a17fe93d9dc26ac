#include "platform/user.h"

#include <QDir>
#include <QFile>
#include <cerrno>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {
// The effective user's entry of the password database: login name and home folder ("" for what it lacks).
struct PasswordEntry {
    QString name;
    QString home;
};

std::optional<PasswordEntry> OwnPasswordEntry() {
    const long hint = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(hint > 0 ? size_t(hint) : 16384);
    passwd entry{};
    passwd* result = nullptr;
    int rc;
    while ((rc = ::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &result)) == ERANGE &&
           buffer.size() < (1u << 20))
        buffer.resize(buffer.size() * 2);
    if (rc != 0 || !result) return std::nullopt;
    return PasswordEntry{entry.pw_name ? QFile::decodeName(entry.pw_name) : QString(),
                         entry.pw_dir ? QFile::decodeName(entry.pw_dir) : QString()};
}
}  // namespace

std::optional<QString> LoginName() {
    const auto entry = OwnPasswordEntry();
    if (!entry || entry->name.isEmpty() || entry->name.size() > 254) return std::nullopt;
    return entry->name;
}

QString HomeFolder() {
    const QString home = qEnvironmentVariable("HOME");
    if (!home.isEmpty()) return home;
    if (const auto entry = OwnPasswordEntry(); entry && QDir::isAbsolutePath(entry->home)) return entry->home;
    return QDir::homePath();
}

}  // namespace platform
