#include "traymenu/traytip.h"

#include <algorithm>

namespace traymenu {

namespace {
// A run of r "&" of the text stands in the tip as 3r of them, every six taken as five.
constexpr qsizetype TipRun(qsizetype r) { return 3 * r / 6 * 5 + 3 * r % 6; }

// The working text of the tip: CR LF as LF (not in the one-line mode), TAB and character 22 as a
// blank, each run of "&" by TipRun, and in the one-line mode CR and LF as "|". Only its first
// `keep` characters are made, and one more when there are more.
QString TipWorkingText(const QString& clip0, bool oneLine, qsizetype keep) {
    QString x;
    x.reserve(keep + 8);
    const QChar* c = clip0.constData();
    const qsizetype n = clip0.size();
    for (qsizetype i = 0; i < n && x.size() <= keep; ++i) {
        const char16_t u = c[i].unicode();
        if (u == '&') {
            qsizetype run = 1;
            while (i + run < n && c[i + run] == QLatin1Char('&')) ++run;
            x += QString(std::min(TipRun(run), keep + 1 - x.size()), QLatin1Char('&'));
            i += run - 1;
        } else if (u == 13 && !oneLine && i + 1 < n && c[i + 1] == QLatin1Char('\n')) {
            // the LF that follows stands for the pair
        } else if (u == 9 || u == 22) {
            x += QLatin1Char(' ');
        } else if (oneLine && (u == 13 || u == 10)) {
            x += QLatin1Char('|');
        } else {
            x += c[i];
        }
    }
    return x;
}

// The whole length of the one-line working text: only the runs of "&" change it.
qsizetype OneLineTipLength(const QString& clip0) {
    qsizetype length = clip0.size();
    for (qsizetype i = clip0.indexOf(QLatin1Char('&')); i >= 0; i = clip0.indexOf(QLatin1Char('&'), i)) {
        qsizetype run = 1;
        while (i + run < clip0.size() && clip0[i + run] == QLatin1Char('&')) ++run;
        length += TipRun(run) - run;
        i += run;
    }
    return length;
}
}  // namespace

QString TrayTip(const QString& clip0, double mode, double platformId, const QString& caption) {
    if (mode == 3) mode = platformId == 2 ? 2 : 1;
    if (!(mode > 0) || clip0.isEmpty()) return caption;
    if (mode == 1) {
        constexpr qsizetype M = 36;
        const QString x = TipWorkingText(clip0, true, M);
        if (x.size() > M) {
            const qsizetype length = OneLineTipLength(clip0);
            return QLatin1String("Vellumax - ") + x.left(M - 2) + QLatin1String("...  (") + QString::number(length) +
                   QLatin1Char(')');
        }
        return QLatin1String("Vellumax - ") + x;
    }
    if (mode == 2) {
        constexpr qsizetype M = 48;
        const QString x = TipWorkingText(clip0, false, M);
        const QString n = QString::number(clip0.size());
        const QString head = QLatin1String("Vellumax (L:") + n + QLatin1String(")\n");
        if (x.size() > M) return head + x.left(M - 1 - n.size()) + QLatin1String("...");
        return head + x;
    }
    return QString();
}

}  // namespace traymenu
