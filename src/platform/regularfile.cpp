#include "platform/regularfile.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <cerrno>
#include <cstring>

namespace platform {

int ReadRegularFile(const QString& path, QByteArray& bytes, struct stat* info) {
    bytes.clear();
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        const int e = S_ISREG(st.st_mode) ? errno : ENOTREGULAR;
        ::close(fd);
        return e;
    }
    if (info) *info = st;
    // One byte more than the size, to see the end of the file in the same read.
    bytes.resize(qsizetype(st.st_size > 0 ? st.st_size : 0) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == bytes.size()) bytes.resize(2 * bytes.size());  // the file grew
        const ssize_t n = ::read(fd, bytes.data() + done, size_t(bytes.size() - done));
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            bytes.clear();
            return e;
        }
        done += n;
    }
    ::close(fd);
    bytes.resize(done);
    return 0;
}

QString ReadErrorText(int error) {
    if (error == ENOTREGULAR) return QStringLiteral("Not a regular file");
    return QString::fromLocal8Bit(std::strerror(error));
}

}  // namespace platform
