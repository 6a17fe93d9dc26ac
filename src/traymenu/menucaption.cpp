#include "traymenu/menucaption.h"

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
    qsizetype formLength = 0;
    bool tooLong = false;
    for (QChar c : text) {
        formLength += BeautifiedWidth(c);
        if (double(formLength) > limit) {
            tooLong = true;
            break;
        }
    }
    QString caption = prefix;
    if (!tooLong) {
        caption.reserve(prefix.size() + formLength);
        for (QChar c : text) AppendBeautified(caption, c);
        return caption;
    }
    // The cut falls in the menu form, so it may fall between the two characters of a doubled "&".
    const qsizetype keep = CutLength(L);
    caption.reserve(prefix.size() + keep + 4);
    const qsizetype end = prefix.size() + keep;
    for (qsizetype i = 0; i < text.size() && caption.size() < end; ++i) AppendBeautified(caption, text[i]);
    caption.truncate(end);
    caption += QLatin1String("...");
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
