#pragma once
#include <QString>
#include <optional>

namespace platform {
// The effective user's login name (getpwuid_r); nullopt when it cannot be had or is longer
// than 254 characters (the name is fetched into a buffer of 255 characters with its NUL).
std::optional<QString> LoginName();
}
