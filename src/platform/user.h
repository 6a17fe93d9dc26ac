#pragma once
#include <QString>
#include <optional>

namespace platform {
// The effective user's login name (getpwuid_r); nullopt when it cannot be had or is longer
// than 254 characters (the name is fetched into a buffer of 255 characters with its NUL).
std::optional<QString> LoginName();

// The user's home folder: $HOME, or where HOME is unset or empty the password database's entry of the
// effective user (a session started without a login shell may lack the variable).
QString HomeFolder();
}
