#include "shell/windowsversion.h"

#include "platform/version.h"

namespace shell {

QString WindowsVersionText(const QString& templateText) {
    platform::VersionRecord v;
    if (!platform::GetVersionRecord(v)) v = platform::VersionRecord{};
    QString sp = v.servicePack;
    if (const int nul = int(sp.indexOf(QChar(0))); nul >= 0) sp.truncate(nul);
    QString s = templateText;
    s.replace(QLatin1String("%M%"), QString::number(v.major));
    s.replace(QLatin1String("%m%"), QString::number(v.minor));
    s.replace(QLatin1String("%Bd%"), QString::number(v.build));
    s.replace(QLatin1String("%Sp%"), sp);
    s.replace(QLatin1String("%Pf%"), QString::number(v.platformId));
    s.replace(QLatin1String("%PfT%"), v.platformId == 2 ? QStringLiteral("NT") : QString());
    s.replace(QLatin1String("%Sz%"), QString::number(v.size));
    return s;
}

}  // namespace shell
