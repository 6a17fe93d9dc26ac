#include "shell/regedit.h"

namespace shell {

namespace {
// Values are read through a buffer of this many bytes; a longer one reads as missing.
constexpr int ValueBufferSize = 1024;
}

QString QueryValue(RootKey root, const QString& subKey, const QString& valueName) {
    const auto value = platform::RegQueryValue(root, subKey, valueName);
    return value ? ReadableText(*value) : QString();
}

QString ReadableText(const platform::RegValue& value) {
    if (value.byteSize > ValueBufferSize || value.byteSize == 0) return {};
    if (value.type == platform::RegType::Dword) return QString::number(value.dword);
    if (value.type != platform::RegType::Sz) return {};
    return TrimNullChar(value.text, int(value.text.size()));
}

bool CreateKey(RootKey root, const QString& subKey) {
    if (platform::RegKeyExists(root, subKey)) return false;
    return platform::RegCreateKey(root, subKey);
}

bool SetValue(RootKey root, const QString& subKey, const QString& valueName, const QString& data,
              int type, int length) {
    if (type != REG_SZ || length < 0) return false;
    const QString text = length == WholeText ? data : data.left(length);
    return platform::RegSetValue(root, subKey, valueName, text);
}

bool KeyWritable(RootKey root, const QString& subKey) { return platform::RegKeyWritable(root, subKey); }

bool DeleteValue(RootKey root, const QString& subKey, const QString& valueName) {
    return platform::RegDeleteValue(root, subKey, valueName);
}

QString TrimNullChar(const QString& text, int length) {
    QString t = length > 0 ? text.left(length) : QString();
    if (t.endsWith(QChar(0))) t.chop(1);
    return t;
}

}  // namespace shell
