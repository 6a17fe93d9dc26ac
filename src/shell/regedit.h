#pragma once
// The program's registry access layer over the hive stand-in.
#include <QString>

#include "platform/registry.h"

namespace shell {

using platform::RootKey;
constexpr int REG_SZ = 1;
constexpr int WholeText = 999999999;

// The value's text, or "" when the key or value is missing, too long (over 1024 bytes in the ANSI
// code page, one per character) or not text.
QString QueryValue(RootKey root, const QString& subKey, const QString& valueName);
// The text a stored value reads as, by the same rule.
QString ReadableText(const platform::RegValue& value);
// True only when the key did not exist and was created (with every missing level).
bool CreateKey(RootKey root, const QString& subKey);
// Writes into an existing key; true when written.
bool SetValue(RootKey root, const QString& subKey, const QString& valueName, const QString& data,
              int type = REG_SZ, int length = WholeText);
// Whether the key exists and this process may set values in it.
bool KeyWritable(RootKey root, const QString& subKey);
bool DeleteValue(RootKey root, const QString& subKey, const QString& valueName);
// The first `length` characters of `text`, without the last one when it is a NUL.
QString TrimNullChar(const QString& text, int length);

}  // namespace shell
