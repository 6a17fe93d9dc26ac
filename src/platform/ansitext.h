#pragma once
// Text of the list data files, this platform's stand-in for the ANSI code page: Windows-1252
// byte for byte, or UTF-8 after a byte-order mark when the text holds a character that
// Windows-1252 cannot hold.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>
#include <optional>

namespace platform {

// The five bytes Windows-1252 leaves undefined (81 8D 8F 90 9D) stand for U+0081 and so on, as
// on Windows, so every byte decodes and encodes back to itself.
QString DecodeWindows1252(QByteArrayView bytes);
// nullopt when `text` holds a character Windows-1252 cannot hold.
std::optional<QByteArray> EncodeWindows1252(QStringView text);

// Windows-1252 when it holds every character of `text`, else EF BB BF and UTF-8.
QByteArray EncodeAnsiText(QStringView text);
// UTF-8 when `bytes` start with EF BB BF (the mark itself is dropped), else Windows-1252.
QString DecodeAnsiText(QByteArrayView bytes);

}  // namespace platform
