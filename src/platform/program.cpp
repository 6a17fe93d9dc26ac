#include "platform/program.h"

#include <QCoreApplication>
#include <QFile>
#include <unistd.h>
#include <vector>

namespace platform {

QString ProgramPath() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (n < 0) return QCoreApplication::applicationFilePath();
        if (size_t(n) < buffer.size()) return QFile::decodeName(QByteArray(buffer.data(), n));
        buffer.resize(buffer.size() * 2);
    }
}

QString ProgramFolder() {
    const QString path = ProgramPath();
    return path.left(path.lastIndexOf('/'));
}

QString ProgramFileName() {
    const QString path = ProgramPath();
    return path.mid(path.lastIndexOf('/') + 1);
}

}  // namespace platform
