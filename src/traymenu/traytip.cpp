#include "traymenu/traytip.h"

namespace traymenu {

namespace {
// The working text of the tip: CR LF as LF (not in the one-line mode), TAB and character 22 as a
// blank, a run of r "&" as 3r of them with every six taken as five, and in the one-line mode CR
// and LF as "|".
QString TipWorkingText(const QString& clip0, bool oneLine) {
    QString x;
    x.reserve(clip0.size() + 16);
    const qsizetype n = clip0.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = clip0[i];
        switch (c.unicode()) {
        case 9:
        case 22: x += QLatin1Char(' '); break;
        case 13:
            if (!oneLine && i + 1 < n && clip0[i + 1] == QLatin1Char('\n')) break;  // the LF follows
            x += oneLine ? QLatin1Char('|') : c;
            break;
        case 10: x += oneLine ? QLatin1Char('|') : c; break;
        case '&': {
            qsizetype run = 1;
            while (i + run < n && clip0[i + run] == QLatin1Char('&')) ++run;
            const qsizetype tripled = 3 * run;
            x += QString(tripled / 6 * 5 + tripled % 6, QLatin1Char('&'));
            i += run - 1;
            break;
        }
        default: x += c; break;
        }
    }
    return x;
}
}  // namespace

QString TrayTip(const QString& clip0, double mode, double platformId, const QString& caption) {
    if (mode == 3) mode = platformId == 2 ? 2 : 1;
    if (!(mode > 0) || clip0.isEmpty()) return caption;
    if (mode == 1) {
        constexpr qsizetype M = 36;
        const QString x = TipWorkingText(clip0, true);
        if (x.size() > M)
            return QLatin1String("Vellumax - ") + x.left(M - 2) + QLatin1String("...  (") +
                   QString::number(x.size()) + QLatin1Char(')');
        return QLatin1String("Vellumax - ") + x;
    }
    if (mode == 2) {
        constexpr qsizetype M = 48;
        const QString x = TipWorkingText(clip0, false);
        const QString length = QString::number(clip0.size());
        const QString head = QLatin1String("Vellumax (L:") + length + QLatin1String(")\n");
        if (x.size() > M) return head + x.left(M - 1 - length.size()) + QLatin1String("...");
        return head + x;
    }
    return QString();
}

}  // namespace traymenu
