#pragma once
// The autostart entry's file: an XDG desktop entry that starts one program.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {
// The desktop entry that starts `program` (its path quoted and escaped by the entry's rules).
QByteArray DesktopEntryFor(const QString& program);
// The program an entry starts: the first argument of its Exec line, unquoted; nullopt without one.
std::optional<QString> DesktopEntryProgram(const QByteArray& bytes);
}  // namespace platform
