#include "shell/settings.h"

#include "platform/program.h"
#include "platform/user.h"
#include "shell/regedit.h"

namespace shell {

QString SettingsUserName;

const QString ProductKey = QStringLiteral("Software\\Dovrane\\Vellumax");
const QString RunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

namespace {

QString SectionKey(const QString& section) {
    return ProductKey + '\\' + SettingsUserName + '\\' + section;
}
}  // namespace

QString CurrentUserName() { return platform::LoginName().value_or(QStringLiteral("UnknownUser")); }

QString ReadSetting(const QString& section, const QString& name, const QString& defaultValue) {
    SettingsUserName = CurrentUserName();
    const QString v = QueryValue(RootKey::CurrentUser, SectionKey(section), name);
    return v.isEmpty() ? defaultValue : v;
}

void WriteSetting(const QString& section, const QString& name, const QString& value) {
    SettingsUserName = CurrentUserName();
    const QString key = SectionKey(section);
    CreateKey(RootKey::CurrentUser, key);
    SetValue(RootKey::CurrentUser, key, name, value, REG_SZ, WholeText);
}

void InitRegistry() {
    SettingsUserName = CurrentUserName();
    CreateKey(RootKey::CurrentUser, QStringLiteral("Software\\Dovrane"));
    CreateKey(RootKey::CurrentUser, ProductKey);
    SetValue(RootKey::CurrentUser, ProductKey, QStringLiteral("LastUserName"), SettingsUserName, REG_SZ, WholeText);
    CreateKey(RootKey::CurrentUser, ProductKey + '\\' + SettingsUserName);
    CreateKey(RootKey::LocalMachine, QStringLiteral("Software\\Dovrane"));
    CreateKey(RootKey::LocalMachine, ProductKey);
    SetValue(RootKey::LocalMachine, ProductKey, QStringLiteral("LastUserName"), SettingsUserName, REG_SZ, WholeText);
    if (QueryValue(RootKey::LocalMachine, QStringLiteral("SOFTWARE\\Dovrane\\Vellumax\\"),
                   QStringLiteral("AutoRun")) == QLatin1String("No"))
        return;
    const QString program = platform::ProgramPath();
    SetValue(RootKey::LocalMachine, RunKey, QStringLiteral("Vellumax"), program, REG_SZ, int(program.size()));
}

}  // namespace shell
