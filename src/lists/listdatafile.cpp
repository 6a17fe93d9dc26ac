#include "lists/listdatafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ansitext.h"

namespace lists {

namespace {

const QString kMarkerKey = QStringLiteral(u"\u00BD\u00BD\u00BD\u00BD\u00BD");
const QString kVersion = QStringLiteral("4.31");  // the program's major and minor version
constexpr qsizetype kSmallFileBytes = 90;  // a file this long or shorter holds no list
constexpr int kHighestSlot = 100;
const QString kCrLf = QStringLiteral("\r\n");

QString KindWord(ListKind kind) {
    switch (kind) {
    case ListKind::Pad: return QStringLiteral("PAD");
    case ListKind::Clip: return QStringLiteral("CLIP");
    case ListKind::ToDo: return QStringLiteral("TODO");
    }
    return {};
}

QString HeaderLine(ListKind kind) {
    return kMarkerKey + " [" + KindWord(kind) + " ENTRY FILE " + kVersion +
           ", DO NOT EDIT] " + kMarkerKey;
}

QString MarkerLine(const QString& key, ListKind kind, int index) {
    return key + " [" + KindWord(kind) + " ENTRY " + QString::number(index) + "] " + key;
}

QString EndLine(const QString& key, ListKind kind) {
    return key + " [" + KindWord(kind) + " ENTRY FILE END] " + key;
}

// Lines end at CR LF or at a CR alone; a line feed without a CR is part of the line.
class LineReader {
public:
    explicit LineReader(QStringView text) : m_text(text) {}
    // nullopt: a read past the end of the file.
    std::optional<QStringView> next() {
        if (m_pos >= m_text.size()) return std::nullopt;
        const qsizetype cr = m_text.indexOf(u'\r', m_pos);
        QStringView line;
        if (cr < 0) {
            line = m_text.sliced(m_pos);
            m_pos = m_text.size();
        } else {
            line = m_text.sliced(m_pos, cr - m_pos);
            m_pos = cr + 1;
            if (m_pos < m_text.size() && m_text[m_pos] == u'\n') ++m_pos;
        }
        return line;
    }

private:
    QStringView m_text;
    qsizetype m_pos = 0;
};

WriteError ErrorOf(int number) {
    return WriteError{number, QString::fromLocal8Bit(std::strerror(number))};
}

// Creates `path` and every missing folder above it, each 0700; 0 or an errno value.
int MakeFolder(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) == 0) return S_ISDIR(st.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT) return errno;
    const qsizetype slash = path.lastIndexOf('/');
    if (slash > 0) {
        if (const int e = MakeFolder(path.left(slash))) return e;
    }
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST) return errno;
    return 0;
}

int WriteAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        p += n;
        left -= n;
    }
    return 0;
}

// The whole file, or an errno value.
int ReadAll(const QByteArray& path, QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return errno;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(qsizetype(st.st_size) + 1);
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            const int e = errno;
            ::close(fd);
            return e;
        }
        bytes.append(buffer, n);
    }
    ::close(fd);
    return 0;
}

}  // namespace

QByteArray EncodeListDataFile(ListKind kind, const std::vector<ListEntry>& entries) {
    qsizetype size = 256;
    for (const ListEntry& e : entries) size += e.name.size() + e.text.size() + 48;
    QString text;
    text.reserve(size);
    text += HeaderLine(kind) + kCrLf;
    for (size_t i = 0; i < entries.size(); ++i) {
        const ListEntry& e = entries[i];
        text += MarkerLine(kMarkerKey, kind, int(i)) + kCrLf;
        switch (kind) {
        case ListKind::Pad: text += e.name + kCrLf + e.text + kCrLf; break;
        case ListKind::Clip: text += e.text + kCrLf; break;
        case ListKind::ToDo:
            text += (e.done ? QStringLiteral("True") : QStringLiteral("False")) + kCrLf + e.text + kCrLf;
            break;
        }
    }
    text += EndLine(kMarkerKey, kind) + kCrLf;
    return platform::EncodeAnsiText(text);
}

ReadResult DecodeListDataFile(ListKind kind, const QByteArray& bytes, int maxIndex) {
    ReadResult result;
    if (bytes.size() <= kSmallFileBytes) return result;
    const QString text = platform::DecodeAnsiText(bytes);

    // The first five characters of the first line open and close every marker line.
    const QString key = LineReader(text).next().value_or(QStringView()).left(5).toString();
    const QString endLine = EndLine(key, kind);
    const int last = std::min(maxIndex, kHighestSlot);

    result.outcome = ReadOutcome::Damaged;
    LineReader lines(text);
    if (!lines.next() || !lines.next()) return result;  // header, marker of entry 0
    for (int i = 0; i <= last; ++i) {
        ListEntry entry;
        if (kind == ListKind::ToDo) {
            const auto flag = lines.next();
            if (!flag) return result;
            const auto line = lines.next();
            if (!line) return result;
            entry.done = *flag == u"True";
            entry.text = line->toString();
            result.entries.push_back(std::move(entry));
            const auto after = lines.next();  // the end line, or taken as the next marker
            if (!after) return result;
            if (*after == endLine) break;
            continue;
        }
        if (kind == ListKind::Pad) {
            const auto name = lines.next();
            if (!name) return result;
            entry.name = name->isEmpty() ? QStringLiteral("[No Name]") : name->toString();
        }
        const auto first = lines.next();
        if (!first) return result;
        entry.text = first->toString();
        const QString nextMarker = MarkerLine(key, kind, i + 1);
        bool atEnd = false;
        for (;;) {
            const auto line = lines.next();
            if (!line) return result;  // the entry under way is dropped
            if (*line == nextMarker) break;
            if (*line == endLine) {
                atEnd = true;
                break;
            }
            entry.text += kCrLf;
            entry.text += *line;
        }
        result.entries.push_back(std::move(entry));
        if (atEnd) break;
    }
    result.outcome = ReadOutcome::Complete;
    return result;
}

ReadResult ReadListDataFile(ListKind kind, const QString& path, int maxIndex) {
    const QFileInfo info(path);
    if (!info.isFile() || info.fileName().startsWith(u'.') || info.size() <= kSmallFileBytes)
        return {};
    QByteArray bytes;
    if (const int e = ReadAll(QFile::encodeName(path), bytes)) {
        ReadResult failed;
        failed.outcome = ReadOutcome::Failed;
        failed.errorNumber = e;
        failed.errorDescription = QString::fromLocal8Bit(std::strerror(e));
        return failed;
    }
    return DecodeListDataFile(kind, bytes, maxIndex);
}

std::optional<WriteError> WriteListDataFile(const QString& folder, const QString& fileName,
                                            const QByteArray& bytes) {
    const QByteArray dir = QFile::encodeName(QDir(folder).absolutePath());
    if (const int e = MakeFolder(dir)) return ErrorOf(e);

    // A temporary file beside the old one, renamed over it once it is whole on disk.
    const QByteArray target = dir + '/' + QFile::encodeName(fileName);
    QByteArray temp = dir + "/." + QFile::encodeName(fileName) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return ErrorOf(errno);
    int e = WriteAll(fd, bytes);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e == 0 && ::rename(temp.constData(), target.constData()) != 0) e = errno;
    if (e != 0) {
        ::unlink(temp.constData());
        return ErrorOf(e);
    }
    return std::nullopt;
}

}  // namespace lists
