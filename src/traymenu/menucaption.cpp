#include "traymenu/menucaption.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "shell/readnumber.h"

namespace traymenu {

namespace {
// The characters a text character stands as in the menu form, and how many they are.
inline int BeautifiedWidth(QChar c) { return c == QLatin1Char('&') ? 2 : 1; }

inline void AppendBeautified(QString& out, QChar c) {
    switch (c.unicode()) {
    case 13:
    case 10: out += QLatin1Char('|'); break;
    case '&': out += QLatin1String("&&"); break;
    case 9: out += QLatin1Char(' '); break;
    default: out += c; break;
    }
}

// The whole-number length of a cut: L rounded to nearest, halves to even, held to the int range.
qsizetype CutLength(double L) {
    if (!(L < double(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    return qsizetype(std::nearbyint(L));
}
}  // namespace

QString TextBeautify(const QString& UglyText) {
    QString out;
    out.reserve(UglyText.size() + UglyText.count(QLatin1Char('&')));
    for (QChar c : UglyText) AppendBeautified(out, c);
    return out;
}

QString EntryCaption(const QString& prefix, const QString& text, double L) {
    // The length of the menu form counts each "&" twice; stop counting once it is past L + 2.
    const double limit = L + 2;
    const QChar* t = text.constData();
    qsizetype formLength = 0;
    qsizetype scanned = 0;
    bool tooLong = false;
    for (; scanned < text.size(); ++scanned) {
        formLength += BeautifiedWidth(t[scanned]);
        if (double(formLength) > limit) {
            tooLong = true;
            break;
        }
    }
    // The cut falls in the menu form, so it may fall between the two characters of a doubled "&".
    const qsizetype keep = tooLong ? CutLength(L) : formLength;
    QString caption(prefix.size() + keep + (tooLong ? 3 : 0), Qt::Uninitialized);
    QChar* out = caption.data();
    std::copy(prefix.cbegin(), prefix.cend(), out);
    out += prefix.size();
    const QChar* const end = out + keep;
    for (qsizetype i = 0; out < end; ++i) {
        const QChar c = t[i];
        switch (c.unicode()) {
        case 13:
        case 10: *out++ = QLatin1Char('|'); break;
        case '&':
            *out++ = c;
            if (out < end) *out++ = c;
            break;
        case 9: *out++ = QLatin1Char(' '); break;
        default: *out++ = c; break;
        }
    }
    if (tooLong) std::copy_n(u"...", 3, out);
    return caption;
}

QString ClipItemPrefix(int k) { return QLatin1Char('&') + PadItemPrefix(k); }

QString PadItemPrefix(int k) { return QString::number(k % 10) + QLatin1String(":  "); }

QString SubItemPrefix(int k) {
    return (k < 10 ? QLatin1String("  ") : QLatin1String("")) + QString::number(k) + QLatin1String(":  ");
}

double CaptionLength(const QString& setting) {
    const double L = shell::ReadNumber(setting);
    return L < 1 ? 1.0 : L;
}

}  // namespace traymenu
