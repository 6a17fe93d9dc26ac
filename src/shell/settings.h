#pragma once
// The per-user settings store and the program's registry keys.
#include <QString>

namespace shell {

// The program's key under both roots, and the machine-wide key of the autostart entry.
extern const QString ProductKey;
extern const QString RunKey;

// The login name, or "UnknownUser" when it can't be had.
QString CurrentUserName();
// The user name fetched at the latest settings access.
extern QString SettingsUserName;

// A missing or empty value reads as `defaultValue`.
QString ReadSetting(const QString& section, const QString& name, const QString& defaultValue);
void WriteSetting(const QString& section, const QString& name, const QString& value);
// Prepares the program's keys under both roots and keeps the machine-wide autostart entry.
void InitRegistry();

}  // namespace shell
