#include "platform/ansitext.h"

#include <array>

namespace platform {

namespace {

// Bytes 80 to 9F; the rest of Windows-1252 is Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char kBom[] = "\xEF\xBB\xBF";

// The byte for `c`, or -1.
int ByteFor(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == c) return 0x80 + i;
    return -1;
}

}  // namespace

QString DecodeWindows1252(QByteArrayView bytes) {
    QString text(bytes.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(text.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    }
    return text;
}

std::optional<QByteArray> EncodeWindows1252(QStringView text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char* out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[i] = char(c);
            continue;
        }
        const int b = ByteFor(c);
        if (b < 0) return std::nullopt;
        out[i] = char(b);
    }
    return bytes;
}

QByteArray EncodeAnsiText(QStringView text) {
    if (auto bytes = EncodeWindows1252(text)) return *std::move(bytes);
    return QByteArray(kBom) + text.toUtf8();
}

QString DecodeAnsiText(QByteArrayView bytes) {
    if (bytes.startsWith(QByteArrayView(kBom))) return QString::fromUtf8(bytes.sliced(3));
    return DecodeWindows1252(bytes);
}

}  // namespace platform
