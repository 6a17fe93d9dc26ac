#include "platform/desktopentry.h"

#include <QStringList>

namespace platform {

namespace {

// The program path as one Exec argument: quoted, with the quoting's and the value's escapes.
QString ExecValue(const QString& program) {
    QString arg = QStringLiteral("\"");
    for (QChar c : program) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') arg += '\\';
        arg += c;
    }
    arg += '"';
    arg.replace('%', QLatin1String("%%"));
    QString out;
    for (QChar c : arg) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case '\t': out += QLatin1String("\\t"); break;
        case '\r': out += QLatin1String("\\r"); break;
        default: out += c;
        }
    }
    return out;
}

// The first argument of an Exec value, unquoted.
QString ExecProgram(const QString& value) {
    QString s;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c != '\\' || i + 1 >= value.size()) {
            s += c;
            continue;
        }
        switch (value[++i].unicode()) {
        case 's': s += ' '; break;
        case 'n': s += '\n'; break;
        case 't': s += '\t'; break;
        case 'r': s += '\r'; break;
        case '\\': s += '\\'; break;
        default: s += '\\'; s += value[i];  // not a value escape: left for the quoting below
        }
    }
    s.replace(QLatin1String("%%"), QLatin1String("%"));
    qsizetype i = 0;
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    QString arg;
    if (i < s.size() && s[i] == '"') {
        for (++i; i < s.size() && s[i] != '"'; ++i) {
            if (s[i] == '\\' && i + 1 < s.size() && QStringView(u"\"`$\\").contains(s[i + 1])) ++i;
            arg += s[i];
        }
    } else {
        for (; i < s.size() && s[i] != ' ' && s[i] != '\t'; ++i) arg += s[i];
    }
    return arg;
}

}  // namespace

QByteArray DesktopEntryFor(const QString& program) {
    return (QStringLiteral("[Desktop Entry]\nType=Application\nName=Vellumax\nExec=") + ExecValue(program) +
            QStringLiteral("\nIcon=vellumax\nTerminal=false\nX-GNOME-Autostart-enabled=true\n")).toUtf8();
}

std::optional<QString> DesktopEntryProgram(const QByteArray& bytes) {
    bool inEntry = false;
    for (QString line : QString::fromUtf8(bytes).split('\n')) {
        if (line.endsWith('\r')) line.chop(1);
        if (line.startsWith('[')) {
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
            continue;
        }
        const qsizetype eq = line.indexOf('=');
        if (inEntry && eq > 0 && QStringView(line).left(eq).trimmed() == QLatin1String("Exec"))
            return ExecProgram(line.mid(eq + 1).trimmed());
    }
    return std::nullopt;
}

}  // namespace platform
