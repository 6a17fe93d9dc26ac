#include "lists/listdatafile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStringView>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/ansitext.h"
#include "platform/regularfile.h"

namespace lists {

namespace {

const QString kVersion = QStringLiteral("4.31");  // the program's major and minor version
constexpr qsizetype kSmallFileBytes = 90;  // a file this long or shorter holds no list
constexpr int kHighestSlot = 100;

QByteArrayView KindWord(ListKind kind) {
    switch (kind) {
    case ListKind::Pad: return "PAD";
    case ListKind::Clip: return "CLIP";
    case ListKind::ToDo: return "TODO";
    }
    return {};
}

QString KindText(ListKind kind) { return QString::fromLatin1(KindWord(kind)); }

// The marker and end lines in the file's own bytes, around the file's key.
QByteArray MarkerBytes(QByteArrayView key, ListKind kind, int index) {
    return key.toByteArray() + " [" + KindWord(kind).toByteArray() + " ENTRY " + QByteArray::number(index) + "] " +
           key.toByteArray();
}

QByteArray EndBytes(QByteArrayView key, ListKind kind) {
    return key.toByteArray() + " [" + KindWord(kind).toByteArray() + " ENTRY FILE END] " + key.toByteArray();
}

struct Line {
    QByteArrayView bytes;
    bool crLf = false;  // ended by CR LF rather than a CR alone or the end of the file
    qsizetype begin = 0, end = 0;
};

// Lines end at CR LF or at a CR alone; a line feed without a CR is part of the line. The CR
// and LF bytes mean the same in Windows-1252 and UTF-8, so lines are found in the bytes.
class LineReader {
public:
    explicit LineReader(QByteArrayView bytes) : m_bytes(bytes) {}
    // nullopt: a read past the end of the file.
    std::optional<Line> next() {
        if (m_pos >= m_bytes.size()) return std::nullopt;
        Line line;
        line.begin = m_pos;
        const qsizetype cr = m_bytes.indexOf('\r', m_pos);
        line.end = cr < 0 ? m_bytes.size() : cr;
        line.bytes = m_bytes.sliced(line.begin, line.end - line.begin);
        m_pos = cr < 0 ? m_bytes.size() : cr + 1;
        if (cr >= 0 && m_pos < m_bytes.size() && m_bytes[m_pos] == '\n') {
            line.crLf = true;
            ++m_pos;
        }
        return line;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
};

// The body of a file (without its byte-order mark), how its characters are stored, and the
// bytes of its key.
struct FileText {
    QByteArrayView body;
    bool utf8 = false;
    QByteArray normalized;  // holds `body` when it had to be rewritten
    // nullopt when the key's fifth character is the first half of a surrogate pair, which no
    // marker line can then hold.
    std::optional<QByteArray> key;

    QString decode(QByteArrayView bytes) const {
        return utf8 ? platform::DecodeUtf8(bytes) : platform::DecodeWindows1252(bytes);
    }
};

// The first five characters of `firstLine` (all of it when shorter).
QString KeyText(QByteArrayView firstLine) {
    // Five characters take 20 bytes at most.
    return platform::DecodeUtf8(firstLine.first(std::min<qsizetype>(firstLine.size(), 20))).left(5);
}

FileText TextOf(const QByteArray& bytes) {
    FileText text;
    text.utf8 = bytes.startsWith(platform::kUtf8Bom);
    text.body = QByteArrayView(bytes).sliced(text.utf8 ? platform::kUtf8Bom.size() : 0);
    const auto firstLine = [&text] {
        const qsizetype cr = text.body.indexOf('\r');
        return cr < 0 ? text.body : text.body.first(cr);
    };
    if (!text.utf8) {
        text.key = firstLine().first(std::min<qsizetype>(firstLine().size(), 5)).toByteArray();
        return text;
    }
    QString key = KeyText(firstLine());
    if (key.contains(u'\uFFFD')) {
        // Lines are compared by their bytes, which is exact as long as the key holds no U+FFFD:
        // a line with an invalid sequence then never reads as a marker. Here it might, so every
        // invalid sequence is first written as the U+FFFD that it reads as.
        platform::AppendUtf8(text.normalized, platform::DecodeUtf8(text.body));
        text.body = text.normalized;
        key = KeyText(firstLine());
    }
    if (key.size() == 5 && key.back().isHighSurrogate()) return text;
    text.key.emplace();
    platform::AppendUtf8(*text.key, key);
    return text;
}

// A text of one or more lines: its bytes run from the first line's start to the last one's end.
class TextLines {
public:
    explicit TextLines(const Line& first) : m_begin(first.begin), m_end(first.end), m_crLf(first.crLf) {}
    void append(const Line& line) {
        if (!m_crLf) m_loneCr = true;
        m_end = line.end;
        m_crLf = line.crLf;
    }
    // The lines joined with CR LF.
    QString text(const FileText& file) const {
        QString text = file.decode(QByteArrayView(file.body).sliced(m_begin, m_end - m_begin));
        if (m_loneCr) {
            // Every CR in the text ends a line: the ones without an LF get one.
            QString joined;
            joined.reserve(text.size() + text.size() / 8);
            for (qsizetype i = 0; i < text.size(); ++i) {
                joined += text[i];
                if (text[i] == u'\r' && (i + 1 == text.size() || text[i + 1] != u'\n')) joined += u'\n';
            }
            text = joined;
        }
        return text;
    }

private:
    qsizetype m_begin, m_end;
    bool m_crLf;
    bool m_loneCr = false;
};

// Keys the writer may use in place of "½½½½½": five characters of this alphabet, the k-th key
// spelling k in base 16 with '½' as the digit 0, so the first key is the usual one. Each is one
// byte in Windows-1252, so it fits a file of either encoding.
constexpr char16_t kKeyAlphabet[16] = {u'\u00BD', u'\u00BC', u'\u00BE', u'\u00A7', u'\u00A4', u'\u00B6',
                                       u'\u00B0', u'\u00B1', u'\u00D7', u'\u00F7', u'\u00AC', u'\u00A6',
                                       u'\u00B9', u'\u00B2', u'\u00B3', u'\u00B5'};

QString KeyNumber(int k) {
    QString key(5, QChar(kKeyAlphabet[0]));
    for (int i = 4; i >= 0 && k > 0; --i, k /= 16) key[i] = QChar(kKeyAlphabet[k % 16]);
    return key;
}

// The key of a marker or end line of this kind that `line` would be read as: "K [CLIP ENTRY n] K"
// (n in decimal without leading zeros) or "K [CLIP ENTRY FILE END] K" with the same five
// characters K at both ends.
std::optional<QStringView> ForgedKey(QStringView line, const QString& entryWord, const QString& endWord) {
    constexpr qsizetype kKeyLength = 5;
    if (line.size() < 2 * kKeyLength + entryWord.size() + 3) return std::nullopt;
    const QStringView key = line.first(kKeyLength);
    if (line.last(kKeyLength) != key) return std::nullopt;
    const QStringView middle = line.sliced(kKeyLength, line.size() - 2 * kKeyLength);
    if (middle == endWord) return key;
    if (!middle.startsWith(entryWord) || !middle.endsWith(u"] ")) return std::nullopt;
    const QStringView number = middle.sliced(entryWord.size(), middle.size() - entryWord.size() - 2);
    if (number.isEmpty() || number.size() > 9 || (number.size() > 1 && number[0] == u'0')) return std::nullopt;
    for (QChar c : number)
        if (c < u'0' || c > u'9') return std::nullopt;
    return key;
}

// "½½½½½", unless a line of a text would then read as one of the list's marker or end lines;
// then the first other key that no line of any text matches. Lines end as the reader ends them:
// at CR LF or at a CR alone.
QString MarkerKeyFor(ListKind kind, const std::vector<ListEntry>& entries) {
    const QString entryWord = QStringLiteral(" [") + KindText(kind) + QStringLiteral(" ENTRY ");
    const QString endWord = entryWord + QStringLiteral("FILE END] ");
    const qsizetype longest = 10 + endWord.size() + 9;
    QSet<QString> taken;
    QStringView last;  // forged lines mostly come in runs of one key
    for (const ListEntry& e : entries) {
        const QStringView text = e.text;
        if (!text.contains(entryWord)) continue;  // most texts: one quick search
        qsizetype begin = 0;
        while (begin <= text.size()) {
            qsizetype cr = text.indexOf(u'\r', begin);
            if (cr < 0) cr = text.size();
            if (cr - begin <= longest)
                if (const auto key = ForgedKey(text.sliced(begin, cr - begin), entryWord, endWord); key && *key != last) {
                    taken.insert(key->toString());
                    last = *key;
                }
            begin = cr + 1;
            if (begin < text.size() && text[begin] == u'\n') ++begin;
        }
    }
    // Fewer keys are taken than there are lines, and a text holds far fewer than 16^5 lines.
    int k = 0;
    while (taken.contains(KeyNumber(k))) ++k;
    return KeyNumber(k);
}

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

// The file now at a list file's place, kept under another name before the file is replaced.
struct KeptFile {
    QByteArray path;      // empty: there was nothing to keep
    bool linked = false;  // a second name of the same file (else the file was renamed)

    // Puts things back as they were when the replacement failed.
    void undo(const QByteArray& target) const {
        if (path.isEmpty()) return;
        if (linked) ::unlink(path.constData());
        else ::rename(path.constData(), target.constData());
    }
    // Only the user may read what was kept (a file of mode 000 becomes readable to its owner).
    void makePrivate() const {
        struct stat st {};
        if (!path.isEmpty() && ::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode))
            ::chmod(path.constData(), 0600);
    }
};

// Keeps whatever stands at `target` as `base`, or as `base`.1, .2, ... when that is taken; never
// replaces anything. A hard link keeps the target in its place until the new file is renamed over
// it; where no link can be made (a folder, a file system without hard links) the target is
// renamed. Nothing at `target`: nothing to keep. nullopt with errno set when nothing could be kept.
std::optional<KeptFile> KeepAside(const QByteArray& target, const QByteArray& base) {
    struct stat st {};
    if (::lstat(target.constData(), &st) != 0) {
        if (errno == ENOENT) return KeptFile{};
        return std::nullopt;
    }
    for (int n = 0; n < 1000; ++n) {
        KeptFile kept{n == 0 ? base : base + '.' + QByteArray::number(n), true};
        if (::link(target.constData(), kept.path.constData()) == 0) return kept;
        if (errno == EEXIST) continue;
        if (errno != EPERM && errno != EXDEV && errno != EMLINK && errno != EOPNOTSUPP) return std::nullopt;
        kept.linked = false;
        if (::renameat2(AT_FDCWD, target.constData(), AT_FDCWD, kept.path.constData(), RENAME_NOREPLACE) == 0)
            return kept;
        if (errno != EEXIST) return std::nullopt;
    }
    errno = EEXIST;
    return std::nullopt;
}

// `name` is a temporary file of the writer for one of `fileNames`: "." + the name + "." and the
// six letters or digits that mkostemp put there.
bool IsTemporaryOf(const QByteArray& name, const QStringList& fileNames) {
    constexpr qsizetype kRandom = 6;
    if (!name.startsWith('.') || name.size() < 2 + kRandom + 1) return false;
    const QByteArray stem = name.first(name.size() - kRandom - 1);
    if (name[stem.size()] != '.') return false;
    for (char c : name.last(kRandom))
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
    for (const QString& fileName : fileNames)
        if (stem == '.' + QFile::encodeName(fileName)) return true;
    return false;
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

}  // namespace

QByteArray EncodeListDataFile(ListKind kind, const std::vector<ListEntry>& entries) {
    const QString word = KindText(kind);
    const QString key = MarkerKeyFor(kind, entries);
    qsizetype units = 128;
    for (const ListEntry& e : entries) units += e.name.size() + e.text.size() + 40;

    // Windows-1252 unless a character does not fit; then the whole file is UTF-8.
    const auto encode = [&](bool utf8) -> std::optional<QByteArray> {
        QByteArray out;
        out.reserve(utf8 ? 3 * units + platform::kUtf8Bom.size() : units);
        if (utf8) out += platform::kUtf8Bom;
        bool fits = true;
        const auto put = [&](QStringView line) {
            if (utf8) platform::AppendUtf8(out, line);
            else fits = fits && platform::AppendWindows1252(out, line);
            out += "\r\n";
        };
        put(QString(key + " [" + word + " ENTRY FILE " + kVersion + ", DO NOT EDIT] " + key));
        for (size_t i = 0; i < entries.size() && fits; ++i) {
            const ListEntry& e = entries[i];
            put(QString(key + " [" + word + " ENTRY " + QString::number(i) + "] " + key));
            if (kind == ListKind::Pad) put(e.name);
            if (kind == ListKind::ToDo) put(e.done ? u"True" : u"False");
            put(e.text);
        }
        put(QString(key + " [" + word + " ENTRY FILE END] " + key));
        if (!fits) return std::nullopt;
        return out;
    };
    if (auto bytes = encode(false)) return *std::move(bytes);
    return *encode(true);
}

ReadResult DecodeListDataFile(ListKind kind, const QByteArray& bytes, int maxIndex) {
    ReadResult result;
    if (bytes.size() <= kSmallFileBytes) return result;
    const FileText file = TextOf(bytes);

    // The first five characters of the first line open and close every marker line.
    const std::optional<QByteArray>& key = file.key;
    const QByteArray endLine = key ? EndBytes(*key, kind) : QByteArray();
    const auto isEnd = [&](const Line& line) { return key && line.bytes == endLine; };
    const int last = std::min(maxIndex, kHighestSlot);

    result.outcome = ReadOutcome::Damaged;
    LineReader lines(file.body);
    if (!lines.next() || !lines.next()) return result;  // the header, the marker of entry 0
    for (int i = 0; i <= last; ++i) {
        ListEntry entry;
        if (kind == ListKind::ToDo) {
            const auto flag = lines.next();
            if (!flag) return result;
            const auto line = lines.next();
            if (!line) return result;
            entry.done = flag->bytes == "True";
            entry.text = file.decode(line->bytes);
            result.entries.push_back(std::move(entry));
            const auto after = lines.next();  // the end line, or taken as the next marker
            if (!after) return result;
            if (isEnd(*after)) break;
            continue;
        }
        if (kind == ListKind::Pad) {
            const auto name = lines.next();
            if (!name) return result;
            entry.name = name->bytes.isEmpty() ? QStringLiteral("[No Name]") : file.decode(name->bytes);
        }
        const auto first = lines.next();
        if (!first) return result;
        TextLines text(*first);
        const QByteArray nextMarker = key ? MarkerBytes(*key, kind, i + 1) : QByteArray();
        bool atEnd = false;
        for (;;) {
            const auto line = lines.next();
            if (!line) return result;  // the entry under way is dropped
            if (key && line->bytes == nextMarker) break;
            if (isEnd(*line)) {
                atEnd = true;
                break;
            }
            text.append(*line);
        }
        entry.text = text.text(file);
        result.entries.push_back(std::move(entry));
        if (atEnd) break;
    }
    result.outcome = ReadOutcome::Complete;
    return result;
}

ReadResult ReadListDataFile(ListKind kind, const QString& path, int maxIndex) {
    // A hidden file counts as missing. Anything else in the file's place is opened only when it is
    // a regular file: the open never blocks, and a FIFO, a folder or a device counts as a file that
    // cannot be read, like one without read permission.
    if (QFileInfo(path).fileName().startsWith(u'.')) return {};
    QByteArray bytes;
    if (const int e = platform::ReadRegularFile(path, bytes)) {
        if (e == ENOENT || e == ENOTDIR) return {};
        ReadResult failed;
        failed.outcome = ReadOutcome::Failed;
        failed.errorNumber = e;
        failed.errorDescription = platform::ReadErrorText(e);
        return failed;
    }
    return DecodeListDataFile(kind, bytes, maxIndex);
}

std::optional<WriteError> WriteListDataFile(const QString& folder, const QString& fileName, const QByteArray& bytes,
                                            const QString& keepOldAs) {
    const QByteArray dir = QFile::encodeName(QDir(folder).absolutePath());
    if (const int e = MakeFolder(dir)) return ErrorOf(e);

    // A temporary file beside the old one, renamed over it once it is whole on disk.
    const QByteArray target = dir + '/' + QFile::encodeName(fileName);
    QByteArray temp = dir + "/." + QFile::encodeName(fileName) + ".XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);  // mode 0600
    if (fd < 0) return ErrorOf(errno);
    // Every change of a list rewrites its file on the UI thread, so there is no flush to disk here:
    // the rename alone keeps the old file whole when the program dies or the disk is full, and a
    // full disk shows as a failed write before anything is renamed.
    int e = WriteAll(fd, bytes);
    if (::close(fd) != 0 && e == 0) e = errno;
    std::optional<KeptFile> kept;
    if (e == 0 && !keepOldAs.isEmpty()) {
        kept = KeepAside(target, dir + '/' + QFile::encodeName(fileName + keepOldAs));
        if (!kept) e = errno;
    }
    if (e == 0 && ::rename(temp.constData(), target.constData()) != 0) {
        e = errno;
        if (kept) kept->undo(target);
    }
    if (e != 0) {
        ::unlink(temp.constData());
        return ErrorOf(e);
    }
    if (kept) kept->makePrivate();
    return std::nullopt;
}

void RemoveStaleTemporaries(const QString& folder, const QStringList& fileNames) {
    const QByteArray dir = QFile::encodeName(QDir(folder).absolutePath());
    DIR* d = ::opendir(dir.constData());
    if (!d) return;
    const uid_t me = ::geteuid();
    while (const dirent* entry = ::readdir(d)) {
        const QByteArray name(entry->d_name);
        if (!IsTemporaryOf(name, fileNames)) continue;
        const QByteArray path = dir + '/' + name;
        struct stat st {};
        if (::lstat(path.constData(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == me) ::unlink(path.constData());
    }
    ::closedir(d);
}

}  // namespace lists
