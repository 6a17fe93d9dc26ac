#pragma once
// Text of the list data files, this platform's stand-in for the ANSI code page: Windows-1252
// byte for byte; a file holding a character that Windows-1252 cannot hold is UTF-8 instead and
// starts with a byte-order mark.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

inline constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF", 3);

// The five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) stand for U+0081 and so on, as
// on Windows, so every byte decodes and encodes back to itself.
QString DecodeWindows1252(QByteArrayView bytes);
// Appends `text` to `out`; false (and `out` left with part of it) at a character Windows-1252
// cannot hold.
bool AppendWindows1252(QByteArray& out, QStringView text);
// nullopt when `text` holds a character Windows-1252 cannot hold.
std::optional<QByteArray> EncodeWindows1252(QStringView text);

// UTF-8 as it stands: a U+FEFF at the start of `bytes` is a character like any other. Each byte
// of an invalid sequence decodes as U+FFFD, and so is half a surrogate pair encoded.
QString DecodeUtf8(QByteArrayView bytes);
void AppendUtf8(QByteArray& out, QStringView text);

}  // namespace platform
