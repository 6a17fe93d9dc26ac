#pragma once
// Registry stand-in: two hive files in the registry-export text form.
//   CurrentUser:  $XDG_CONFIG_HOME/Vellumax/HKEY_CURRENT_USER.reg   (default ~/.config)
//   LocalMachine: <first dir of $XDG_CONFIG_DIRS, default /etc/xdg>/Vellumax/HKEY_LOCAL_MACHINE.reg
// Key paths use "\" separators; key and value names are case-insensitive and keep the case
// they were created with. Writes happen under a lock and replace the file atomically, so two
// processes never lose each other's writes; reads pick up changes made by other processes.
// A hive is read as UTF-8, or as UTF-16 after a byte-order mark, and written as UTF-8; a line the
// parser does not take (other value types, comments, keys of the other root) is written back as
// it stands. A key path deeper than 512 levels or longer than 64 KB is refused as damaged. A hive
// that cannot be read (no access, not a regular file) reads as empty and is never replaced.
// The machine-wide hive is writable only with superuser rights. Its key
// "SOFTWARE\Microsoft\Windows\CurrentVersion\Run" always exists; its value "Vellumax" is the
// system-wide autostart entry <same dir>/autostart/vellumax.desktop (Exec = the value).
#include <QString>
#include <optional>

namespace platform {

enum class RootKey { CurrentUser, LocalMachine };

enum class RegType { Sz = 1, Dword = 4 };

struct RegValue {
    RegType type = RegType::Sz;
    QString text;        // RegType::Sz, as stored (a trailing NUL written by a caller is kept)
    quint32 dword = 0;   // RegType::Dword
    int byteSize = 0;    // size of the stored data in bytes: text in the ANSI code page, one byte per
                         // character (a trailing NUL included); 4 for a dword
};

bool RegKeyExists(RootKey root, const QString& path);
// Whether the key exists and this process may set values in it.
bool RegKeyWritable(RootKey root, const QString& path);
// Creates the key and every missing level above it; false when it cannot be written.
bool RegCreateKey(RootKey root, const QString& path);
std::optional<RegValue> RegQueryValue(RootKey root, const QString& path, const QString& name);
// The key must exist already; false when it does not or the hive cannot be written.
bool RegSetValue(RootKey root, const QString& path, const QString& name, const QString& text);
bool RegDeleteValue(RootKey root, const QString& path, const QString& name);
// The value a text is stored as (its size counted as the store counts it).
RegValue RegTextValue(const QString& text);
// Why the latest create, set or delete could not change its hive file (for a message); empty when it did, or
// when it failed for another cause than the file (a missing key).
QString RegLastChangeError();

QString HivePath(RootKey root);
QString AutostartDesktopPath();

// Whether this process may write machine-wide files (effective uid 0). Tests override it.
bool HasSuperuserRights();
void OverrideSuperuserRights(std::optional<bool> value);

}  // namespace platform
