#include "platform/version.h"

#include <sys/utsname.h>

#include <QRegularExpression>

namespace platform {

bool GetVersionRecord(VersionRecord& record) {
    utsname u{};
    if (uname(&u) != 0) return false;
    const auto m = QRegularExpression(QStringLiteral("^(\\d+)(?:\\.(\\d+))?(?:\\.(\\d+))?")).match(QString::fromUtf8(u.release));
    if (!m.hasMatch()) return false;
    record.major = m.captured(1).toUInt();
    record.minor = m.captured(2).toUInt();
    record.build = m.captured(3).toUInt();
    record.platformId = 2;
    record.servicePack.clear();
    return true;
}

}  // namespace platform
