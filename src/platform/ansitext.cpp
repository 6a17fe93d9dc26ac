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

constexpr std::array<char16_t, 256> kDecode = [] {
    std::array<char16_t, 256> t{};
    for (int b = 0; b < 256; ++b) t[b] = (b >= 0x80 && b < 0xA0) ? kHigh[b - 0x80] : char16_t(b);
    return t;
}();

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
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    for (qsizetype i = 0; i < bytes.size(); ++i) out[i] = kDecode[in[i]];
    return text;
}

bool AppendWindows1252(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + text.size());
    char* p = out.data() + start;
    for (QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x80) {
            *p++ = char(u);
            continue;
        }
        const int b = ByteFor(u);
        if (b < 0) return false;
        *p++ = char(b);
    }
    return true;
}

std::optional<QByteArray> EncodeWindows1252(QStringView text) {
    QByteArray bytes;
    if (!AppendWindows1252(bytes, text)) return std::nullopt;
    return bytes;
}

QString DecodeUtf8(QByteArrayView bytes) {
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* const inEnd = in + bytes.size();
    // A byte gives one unit at most; a four-byte sequence gives two.
    QString text(bytes.size(), Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto continuation = [](unsigned char b) { return (b & 0xC0) == 0x80; };
    while (in < inEnd) {
        const unsigned b = in[0];
        const qsizetype left = inEnd - in;
        if (b < 0x80) {
            *out++ = char16_t(b);
            ++in;
            continue;
        }
        if (b >= 0xC2 && b <= 0xDF && left >= 2 && continuation(in[1])) {
            *out++ = char16_t(((b & 0x1F) << 6) | (in[1] & 0x3F));
            in += 2;
            continue;
        }
        if (b >= 0xE0 && b <= 0xEF && left >= 3 && continuation(in[1]) && continuation(in[2])) {
            const unsigned u = ((b & 0x0F) << 12) | ((in[1] & 0x3F) << 6) | (in[2] & 0x3F);
            if (u >= 0x800 && (u < 0xD800 || u > 0xDFFF)) {
                *out++ = char16_t(u);
                in += 3;
                continue;
            }
        }
        if (b >= 0xF0 && b <= 0xF4 && left >= 4 && continuation(in[1]) && continuation(in[2]) &&
            continuation(in[3])) {
            const unsigned u = ((b & 0x07) << 18) | ((in[1] & 0x3F) << 12) | ((in[2] & 0x3F) << 6) | (in[3] & 0x3F);
            if (u >= 0x10000 && u <= 0x10FFFF) {
                *out++ = char16_t(0xD800 + ((u - 0x10000) >> 10));
                *out++ = char16_t(0xDC00 + ((u - 0x10000) & 0x3FF));
                in += 4;
                continue;
            }
        }
        *out++ = u'\uFFFD';
        ++in;
    }
    text.resize(out - reinterpret_cast<char16_t*>(text.data()));
    if (text.capacity() - text.size() > text.size() / 4) text.squeeze();
    return text;
}

void AppendUtf8(QByteArray& out, QStringView text) {
    const qsizetype start = out.size();
    out.resize(start + 3 * text.size());  // a surrogate pair takes four bytes for two units
    auto* p = reinterpret_cast<unsigned char*>(out.data() + start);
    const auto* in = reinterpret_cast<const char16_t*>(text.data());
    const auto* const inEnd = in + text.size();
    while (in < inEnd) {
        unsigned u = *in++;
        if (u < 0x80) {
            *p++ = static_cast<unsigned char>(u);
            continue;
        }
        if (u < 0x800) {
            *p++ = static_cast<unsigned char>(0xC0 | (u >> 6));
            *p++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        if (u >= 0xD800 && u <= 0xDBFF && in < inEnd && *in >= 0xDC00 && *in <= 0xDFFF) {
            u = 0x10000 + ((u - 0xD800) << 10) + (*in++ - 0xDC00);
            *p++ = static_cast<unsigned char>(0xF0 | (u >> 18));
            *p++ = static_cast<unsigned char>(0x80 | ((u >> 12) & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
            *p++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
            continue;
        }
        if (u >= 0xD800 && u <= 0xDFFF) u = 0xFFFD;  // half a surrogate pair
        *p++ = static_cast<unsigned char>(0xE0 | (u >> 12));
        *p++ = static_cast<unsigned char>(0x80 | ((u >> 6) & 0x3F));
        *p++ = static_cast<unsigned char>(0x80 | (u & 0x3F));
    }
    out.resize(reinterpret_cast<char*>(p) - out.constData());
}

}  // namespace platform
