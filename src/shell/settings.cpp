#include "shell/settings.h"

#include <QHash>
#include <QSet>

#include "platform/program.h"
#include "platform/user.h"
#include "shell/failuremessage.h"
#include "shell/frmtray.h"
#include "shell/regedit.h"

namespace shell {

QString SettingsUserName;

const QString ProductKey = QStringLiteral("Software\\Dovrane\\Vellumax");
const QString RunKey = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");

namespace {

QString SectionKey(const QString& section) {
    return ProductKey + '\\' + SettingsUserName + '\\' + section;
}

// Values that could not be written, by settings file, key and name (names are case-insensitive): they stay in
// effect until the program ends, so a failed write loses no setting of the session.
QHash<QString, QString>& Unsaved() {
    static QHash<QString, QString> values;
    return values;
}

QString UnsavedKey(const QString& key, const QString& name) {
    return (platform::HivePath(RootKey::CurrentUser) + '\n' + key + '\n' + name).toCaseFolded();
}

// Says once per session (and settings file) that the settings are not saved, and why.
void TellNotSaved(const QString& why) {
    static QSet<QString> told;
    static FailureMessage box;
    const QString file = platform::HivePath(RootKey::CurrentUser);
    if (told.contains(file)) return;
    told.insert(file);
    box.Show(frmTray::Instance(),
             QStringLiteral("Vellumax could not save its settings in the file \"%1\": %2.\r\nThe settings stay in "
                            "effect until Vellumax ends; they are lost then unless the problem is fixed.")
                 .arg(file, why.isEmpty() ? QStringLiteral("the file could not be changed") : why),
             48, QStringLiteral("Vellumax Message"));
}
}  // namespace

QString CurrentUserName() { return platform::LoginName().value_or(QStringLiteral("UnknownUser")); }

QString ReadSetting(const QString& section, const QString& name, const QString& defaultValue) {
    SettingsUserName = CurrentUserName();
    const QString key = SectionKey(section);
    const auto unsaved = Unsaved().isEmpty() ? Unsaved().cend() : Unsaved().constFind(UnsavedKey(key, name));
    const QString v = unsaved != Unsaved().cend() ? ReadableText(platform::RegTextValue(*unsaved))
                                                  : QueryValue(RootKey::CurrentUser, key, name);
    return v.isEmpty() ? defaultValue : v;
}

void WriteSetting(const QString& section, const QString& name, const QString& value) {
    SettingsUserName = CurrentUserName();
    const QString key = SectionKey(section);
    CreateKey(RootKey::CurrentUser, key);
    if (SetValue(RootKey::CurrentUser, key, name, value, REG_SZ, WholeText)) {
        Unsaved().remove(UnsavedKey(key, name));
        return;
    }
    Unsaved().insert(UnsavedKey(key, name), value);
    TellNotSaved(platform::RegLastChangeError());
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
