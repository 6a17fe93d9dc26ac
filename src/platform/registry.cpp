#include "platform/registry.h"
#include "platform/ansitext.h"
#include "platform/desktopentry.h"
#include "platform/regularfile.h"
#include "platform/user.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace platform {

namespace {

const char kHeader[] = "Windows Registry Editor Version 5.00";
const QString kRunPath = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run");
const QString kRunValueName = QStringLiteral("Vellumax");

// ---- paths -------------------------------------------------------------------------------

QString ConfigHome() {
    const QString v = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (!v.isEmpty() && QDir::isAbsolutePath(v)) return QDir::cleanPath(v);
    return QDir::cleanPath(HomeFolder() + "/.config");
}

QString SystemConfigDir() {
    const QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(':', Qt::SkipEmptyParts);
    for (const QString& d : dirs)
        if (QDir::isAbsolutePath(d)) return QDir::cleanPath(d);
    return QStringLiteral("/etc/xdg");
}

QString RootName(RootKey root) {
    return root == RootKey::CurrentUser ? QStringLiteral("HKEY_CURRENT_USER")
                                        : QStringLiteral("HKEY_LOCAL_MACHINE");
}

QStringList SplitKeyPath(const QString& path) { return path.split('\\', Qt::SkipEmptyParts); }

QString Fold(const QString& s) { return s.toCaseFolded(); }

bool SameParts(const QStringList& a, const QStringList& b, qsizetype count) {
    for (qsizetype i = 0; i < count; ++i)
        if (a[i].compare(b[i], Qt::CaseInsensitive) != 0) return false;
    return true;
}

// The Run key and every level above it exist under LocalMachine whatever the hive holds.
bool IsRunKeyOrAbove(RootKey root, const QStringList& parts) {
    if (root != RootKey::LocalMachine) return false;
    const QStringList run = SplitKeyPath(kRunPath);
    return parts.size() <= run.size() && SameParts(parts, run, parts.size());
}

bool IsAutostartValue(RootKey root, const QStringList& parts, const QString& name) {
    if (root != RootKey::LocalMachine) return false;
    const QStringList run = SplitKeyPath(kRunPath);
    return parts.size() == run.size() && SameParts(parts, run, run.size()) &&
           name.compare(kRunValueName, Qt::CaseInsensitive) == 0;
}

// A key path deeper or longer than this is refused (a damaged line in a file): no setting needs
// it, and the limits keep every key walk short.
constexpr qsizetype kMaxKeyLevels = 512;
constexpr qsizetype kMaxKeyPathBytes = 64 * 1024;

// UTF-8 size of a text, without making the bytes.
qsizetype Utf8Size(QStringView s) {
    qsizetype n = 0;
    for (QChar c : s) n += c.unicode() < 0x80 ? 1 : c.unicode() < 0x800 ? 2 : c.isSurrogate() ? 2 : 3;
    return n;
}

bool ValidKeyParts(const QStringList& parts) {
    if (parts.size() > kMaxKeyLevels) return false;
    qsizetype bytes = parts.isEmpty() ? 0 : parts.size() - 1;
    for (const QString& p : parts) {
        for (QChar c : p)
            if (c == '\r' || c == '\n' || c == QChar(0)) return false;
        bytes += Utf8Size(p);
    }
    return bytes <= kMaxKeyPathBytes;
}

// ---- the hive in memory ------------------------------------------------------------------

struct NamedValue {
    QString name;
    RegValue value;
};

// One line of a key's section, in the order of the file: a value the parser understood, or a
// line it did not (another value type, a comment, ...), which is written back as it stands.
struct Item {
    NamedValue value;
    QString line;
    bool understood = true;
};

struct Key {
    QString name;                                     // this level, as first created; "" for the root
    bool listed = false;                              // the key has a line of its own in the file
    std::map<QString, std::unique_ptr<Key>> subkeys;  // by case-folded name
    std::vector<Item> items;
    QHash<QString, qsizetype> valueAt;                // case-folded value name -> index in items
};

struct Hive {
    Key root;
    QStringList prologue;  // lines before the first key line, as they stand
    QStringList orphans;   // sections under key lines that name no key of this hive, as they stand
};

// One step per level: the cost of a walk is the length of the path.
template <class K>
K* WalkTo(K& root, const QStringList& parts) {
    K* key = &root;
    for (const QString& p : parts) {
        auto it = key->subkeys.find(Fold(p));
        if (it == key->subkeys.end()) return nullptr;
        key = it->second.get();
    }
    return key;
}

const Key* FindKey(const Hive& hive, const QStringList& parts) { return WalkTo(hive.root, parts); }

// The key, with every missing level above it; existing levels keep their case.
Key& AddKey(Hive& hive, const QStringList& parts) {
    Key* key = &hive.root;
    for (const QString& p : parts) {
        std::unique_ptr<Key>& sub = key->subkeys[Fold(p)];
        if (!sub) {
            sub = std::make_unique<Key>();
            sub->name = p;
        }
        key = sub.get();
    }
    return *key;
}

template <class K>
auto* FindValue(K& key, const QString& name) {
    auto it = key.valueAt.constFind(Fold(name));
    return it == key.valueAt.constEnd() ? nullptr : &key.items[*it].value;
}

// Replaces the value of the same name in its place, or adds it at the end.
void PutValue(Key& key, const NamedValue& nv) {
    if (NamedValue* old = FindValue(key, nv.name)) {
        old->value = nv.value;
        return;
    }
    key.valueAt.insert(Fold(nv.name), qsizetype(key.items.size()));
    key.items.push_back(Item{nv, QString(), true});
}

bool EraseValue(Key& key, const QString& name) {
    auto it = key.valueAt.find(Fold(name));
    if (it == key.valueAt.end()) return false;
    const qsizetype at = *it;
    key.valueAt.erase(it);
    key.items.erase(key.items.begin() + at);
    for (auto& index : key.valueAt)
        if (index > at) --index;
    return true;
}

// The size of a text in the ANSI code page: one byte per character (also for a character that
// needs two UTF-16 units, or more than one byte of UTF-8).
int AnsiSize(const QString& text) {
    int n = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ++i;
        ++n;
    }
    return n;
}

RegValue TextValue(const QString& text) {
    RegValue v;
    v.type = RegType::Sz;
    v.text = text;
    v.byteSize = AnsiSize(text);
    return v;
}

// ---- text form ---------------------------------------------------------------------------

void AppendQuoted(QString& out, const QString& s) {
    out += '"';
    for (QChar c : s) {
        switch (c.unicode()) {
        case '\\': out += QLatin1String("\\\\"); break;
        case '"': out += QLatin1String("\\\""); break;
        case '\r': out += QLatin1String("\\r"); break;
        case '\n': out += QLatin1String("\\n"); break;
        case 0: out += QLatin1String("\\0"); break;
        default: out += c;
        }
    }
    out += '"';
}

// Reads a quoted string starting at `pos`; on success `pos` is just past the closing quote.
std::optional<QString> ReadQuoted(QStringView line, qsizetype& pos) {
    if (pos >= line.size() || line[pos] != '"') return std::nullopt;
    QString s;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == '"') {
            pos = i + 1;
            return s;
        }
        if (c != '\\') {
            s += c;
            continue;
        }
        if (++i >= line.size()) return std::nullopt;
        switch (line[i].unicode()) {
        case '\\': s += '\\'; break;
        case '"': s += '"'; break;
        case 'r': s += '\r'; break;
        case 'n': s += '\n'; break;
        case '0': s += QChar(0); break;
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<NamedValue> ParseValueLine(QStringView line) {
    NamedValue nv;
    qsizetype pos = 0;
    if (line.startsWith('@')) {
        pos = 1;
    } else {
        auto name = ReadQuoted(line, pos);
        if (!name) return std::nullopt;
        nv.name = *name;
    }
    if (pos >= line.size() || line[pos] != '=') return std::nullopt;
    ++pos;
    const QStringView data = line.mid(pos);
    if (data.startsWith('"')) {
        auto text = ReadQuoted(line, pos);
        if (!text || pos != line.size()) return std::nullopt;
        nv.value = TextValue(*text);
        return nv;
    }
    if (data.startsWith(QLatin1String("dword:"))) {
        const QStringView hex = data.mid(6);
        if (hex.size() != 8) return std::nullopt;
        quint32 v = 0;
        for (QChar c : hex) {
            const int d = c.isDigit() && c.unicode() < 128 ? c.unicode() - '0'
                        : (c >= 'a' && c <= 'f') ? c.unicode() - 'a' + 10
                        : (c >= 'A' && c <= 'F') ? c.unicode() - 'A' + 10 : -1;
            if (d < 0) return std::nullopt;
            v = v * 16 + quint32(d);
        }
        nv.value.type = RegType::Dword;
        nv.value.dword = v;
        nv.value.byteSize = 4;
        return nv;
    }
    return std::nullopt;
}

bool IsHeaderLine(QStringView line) {
    const QStringView t = line.trimmed();
    return t == QLatin1String(kHeader) || t == QLatin1String("REGEDIT4");
}

// The file's text: UTF-16 (either byte order) or UTF-8 after a byte-order mark, else UTF-8.
// A UTF-8 file with invalid sequences (an old ANSI export, a damaged file) is taken line by line:
// a line that is no valid UTF-8 reads as Windows-1252, so every byte stays a character.
QString DecodeHive(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xFE")) return QStringDecoder(QStringConverter::Utf16LE)(bytes.mid(2));
    if (bytes.startsWith("\xFE\xFF")) return QStringDecoder(QStringConverter::Utf16BE)(bytes.mid(2));
    const QByteArrayView body = bytes.startsWith(kUtf8Bom) ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QStringDecoder whole(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    QString text = whole(body);
    if (!whole.hasError()) return text;
    text.clear();
    for (qsizetype start = 0; start <= body.size();) {
        qsizetype end = body.indexOf('\n', start);
        if (end < 0) end = body.size();
        const QByteArrayView line = body.sliced(start, end - start);
        QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
        const QString decoded = utf8(line);
        text += utf8.hasError() ? DecodeWindows1252(line) : decoded;
        if (end < body.size()) text += '\n';
        start = end + 1;
    }
    return text;
}

// The key path of a key line of this hive's root, or nullopt.
std::optional<QStringList> KeyLineParts(QStringView line, const QString& rootName) {
    if (!line.endsWith(']')) return std::nullopt;
    const QStringView inner = line.mid(1, line.size() - 2);
    if (!inner.startsWith(rootName, Qt::CaseInsensitive)) return std::nullopt;
    const QStringView rest = inner.mid(rootName.size());
    if (!rest.isEmpty() && !rest.startsWith('\\')) return std::nullopt;
    QStringList parts = SplitKeyPath(rest.toString());
    if (!ValidKeyParts(parts)) return std::nullopt;
    return parts;
}

// One pass over the lines. Nothing is dropped: a line the parser does not understand stays in
// its key's section; a key line it refuses (another root, too deep, damaged) keeps its section
// apart, and both are written back as they stand.
Hive Parse(const QByteArray& bytes, RootKey root) {
    Hive hive;
    const QString rootName = RootName(root);
    const QString text = DecodeHive(bytes);
    enum class Section { Prologue, Key, Orphan } section = Section::Prologue;
    Key* current = nullptr;
    bool first = true;
    for (QStringView line : QStringView(text).split(u'\n')) {
        while (line.endsWith('\r')) line.chop(1);  // CR LF, and the CR CR LF of a file gone through two converters
        if (std::exchange(first, false) && IsHeaderLine(line)) continue;
        if (line.trimmed().isEmpty()) continue;
        if (line.startsWith('[')) {
            if (auto parts = KeyLineParts(line, rootName)) {
                current = &AddKey(hive, *parts);
                current->listed = true;
                section = Section::Key;
            } else {
                hive.orphans += line.toString();
                section = Section::Orphan;
            }
            continue;
        }
        if (section == Section::Prologue) {
            hive.prologue += line.toString();
        } else if (section == Section::Orphan) {
            hive.orphans += line.toString();
        } else if (auto nv = ParseValueLine(line)) {
            PutValue(*current, *nv);
        } else {
            current->items.push_back(Item{{}, line.toString(), false});
        }
    }
    return hive;
}

// A key has a line when it has lines of its own or was named itself; a level that only leads to
// deeper keys is implied by their lines, so the file grows with the hive, not with its depth.
void AppendKey(QString& out, const Key& key, const QString& rootName, QString& path) {
    const bool isRoot = path.isEmpty();
    if (!key.items.empty() || (!isRoot && (key.listed || key.subkeys.empty()))) {
        out += '[' + rootName + path + "]\n";
        for (const Item& item : key.items) {
            if (!item.understood) {
                out += item.line;
            } else {
                const NamedValue& nv = item.value;
                if (nv.name.isEmpty()) out += '@';
                else AppendQuoted(out, nv.name);
                out += '=';
                if (nv.value.type == RegType::Dword)
                    out += QStringLiteral("dword:%1").arg(nv.value.dword, 8, 16, QChar('0'));
                else
                    AppendQuoted(out, nv.value.text);
            }
            out += '\n';
        }
        out += '\n';
    }
    for (const auto& [folded, sub] : key.subkeys) {
        const qsizetype length = path.size();
        path += '\\';
        path += sub->name;
        AppendKey(out, *sub, rootName, path);
        path.truncate(length);
    }
}

QByteArray Serialize(const Hive& hive, RootKey root) {
    QString out = QLatin1String(kHeader) + QLatin1String("\n\n");
    for (const QString& line : hive.prologue) out += line + '\n';
    if (!hive.prologue.isEmpty()) out += '\n';
    QString path;
    AppendKey(out, hive.root, RootName(root), path);
    for (const QString& line : hive.orphans) {
        if (line.startsWith('[') && !out.endsWith(QLatin1String("\n\n"))) out += '\n';
        out += line + '\n';
    }
    return out.toUtf8();
}

// ---- files -------------------------------------------------------------------------------

struct FileStamp {
    dev_t dev = 0;
    ino_t ino = 0;
    off_t size = 0;
    timespec mtime{};
    timespec ctime{};
    bool operator==(const FileStamp& o) const {
        return dev == o.dev && ino == o.ino && size == o.size && mtime.tv_sec == o.mtime.tv_sec &&
               mtime.tv_nsec == o.mtime.tv_nsec && ctime.tv_sec == o.ctime.tv_sec &&
               ctime.tv_nsec == o.ctime.tv_nsec;
    }
};

FileStamp StampOf(const struct stat& st) {
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

struct FileContent {
    bool exists = false;
    FileStamp stamp;
    QByteArray bytes;
};

// The whole file; a missing file is an empty, non-existing content; nullopt when the file is
// there but cannot be read.
std::optional<FileContent> ReadWholeFile(const QString& path) {
    FileContent content;
    struct stat st {};
    const int e = ReadRegularFile(path, content.bytes, &st);
    if (e == ENOENT) return content;
    if (e != 0) {
        errno = e;
        return std::nullopt;
    }
    content.exists = true;
    content.stamp = StampOf(st);
    return content;
}

// Creates `dir` and every missing level above it with `mode`.
bool MakeFolders(const QString& dir, mode_t mode) {
    const QByteArray p = QFile::encodeName(QDir::cleanPath(dir));
    for (qsizetype i = 1; i <= p.size(); ++i) {
        if (i < p.size() && p[i] != '/') continue;
        if (::mkdir(p.left(i).constData(), mode) != 0 && errno != EEXIST) return false;
    }
    struct stat st;
    return ::stat(p.constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Replaces `path` atomically. The new file's mtime is made later than `previous`, so that a
// reader comparing stamps sees every change, even two writes within one clock tick. A failure says why in `error`.
bool ReplaceFile(const QString& path, const QByteArray& bytes, mode_t mode, const timespec* previous,
                 QString* error = nullptr) {
    QSaveFile file(path);
    const auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (!file.open(QIODevice::WriteOnly)) return fail(file.errorString());
    if (::fchmod(file.handle(), mode) != 0) {
        const int e = errno;
        file.cancelWriting();
        return fail(QString::fromLocal8Bit(std::strerror(e)));
    }
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString why = file.errorString();
        file.cancelWriting();
        return fail(why);
    }
    timespec times[2];
    times[0].tv_sec = 0;
    times[0].tv_nsec = UTIME_OMIT;
    clock_gettime(CLOCK_REALTIME, &times[1]);
    if (previous && (times[1].tv_sec < previous->tv_sec ||
                     (times[1].tv_sec == previous->tv_sec && times[1].tv_nsec <= previous->tv_nsec))) {
        times[1] = *previous;
        if (++times[1].tv_nsec >= 1000000000) {
            times[1].tv_nsec = 0;
            ++times[1].tv_sec;
        }
    }
    ::futimens(file.handle(), times);
    return file.commit() || fail(file.errorString());
}

// An exclusive lock on "<hive>.lock" for the life of the object; other processes wait.
class HiveLock {
public:
    HiveLock(const QString& path, mode_t mode) {
        m_fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
        if (m_fd < 0) {
            m_error = errno;
            return;
        }
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno == EINTR) continue;
            m_error = errno;
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
    ~HiveLock() {
        if (m_fd >= 0) ::close(m_fd);
    }
    HiveLock(const HiveLock&) = delete;
    HiveLock& operator=(const HiveLock&) = delete;
    bool ok() const { return m_fd >= 0; }
    int error() const { return m_error; }

private:
    int m_fd = -1;
    int m_error = 0;
};

// ---- the cache and the two access paths ----------------------------------------------------

struct CachedHive {
    FileStamp stamp;
    Hive hive;
};

std::mutex g_mutex;                       // guards g_cache and serialises this process's writes
std::map<QString, CachedHive> g_cache;    // by hive file path
std::atomic<int> g_superuserOverride{-1};
QString g_changeError;                    // why the latest change of a hive failed; guarded by g_mutex

QString SystemError(int e) { return QString::fromLocal8Bit(std::strerror(e)); }

bool ChangeFailed(const QString& why) {
    g_changeError = why;
    return false;
}

const Hive& EmptyHive() {
    static const Hive empty;
    return empty;
}

// The current hive for reading; caller holds g_mutex. Re-reads only when the file changed.
const Hive& HiveForReading(RootKey root) {
    const QString path = HivePath(root);
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        g_cache.erase(path);
        return EmptyHive();
    }
    auto it = g_cache.find(path);
    if (it != g_cache.end() && it->second.stamp == StampOf(st)) return it->second.hive;
    auto content = ReadWholeFile(path);
    if (!content || !content->exists) {
        g_cache.erase(path);
        return EmptyHive();
    }
    CachedHive& entry = g_cache[path];
    entry.stamp = content->stamp;
    entry.hive = Parse(content->bytes, root);
    return entry.hive;
}

mode_t FolderMode(RootKey root) { return root == RootKey::CurrentUser ? 0700 : 0755; }
mode_t FileMode(RootKey root) { return root == RootKey::CurrentUser ? 0600 : 0644; }

// Runs `fn` with the hive's folder made and its lock held; caller holds g_mutex.
bool WithHiveLock(RootKey root, const std::function<bool()>& fn) {
    const QString path = HivePath(root);
    const QString folder = QFileInfo(path).absolutePath();
    if (!MakeFolders(folder, FolderMode(root)))
        return ChangeFailed(QStringLiteral("the folder %1 cannot be made: %2").arg(folder, SystemError(errno)));
    HiveLock lock(path + ".lock", FileMode(root));
    if (!lock.ok()) return ChangeFailed(QStringLiteral("%1.lock cannot be made: %2").arg(path, SystemError(lock.error())));
    return fn();
}

// A change of the hive: `apply` edits a fresh copy read under the lock and returns false when
// the change cannot be made; it sets `changed` when the file must be rewritten.
bool ChangeHive(RootKey root, const std::function<bool(Hive&, bool& changed)>& apply) {
    if (root == RootKey::LocalMachine && !HasSuperuserRights()) return false;
    std::lock_guard guard(g_mutex);
    g_changeError.clear();
    return WithHiveLock(root, [&] {
        const QString path = HivePath(root);
        auto content = ReadWholeFile(path);
        if (!content) return ChangeFailed(QStringLiteral("it cannot be read: %1").arg(SystemError(errno)));  // never overwrite it
        Hive hive = content->exists ? Parse(content->bytes, root) : Hive();
        bool changed = false;
        const bool ok = apply(hive, changed);
        if (!ok || !changed) return ok;
        QString writeError;
        if (!ReplaceFile(path, Serialize(hive, root), FileMode(root), content->exists ? &content->stamp.mtime : nullptr,
                         &writeError))
            return ChangeFailed(writeError);
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) == 0)
            g_cache[path] = CachedHive{StampOf(st), std::move(hive)};
        else
            g_cache.erase(path);
        return true;
    });
}

// ---- the autostart entry -------------------------------------------------------------------

std::optional<QString> ReadAutostartProgram() {
    auto content = ReadWholeFile(AutostartDesktopPath());
    if (!content || !content->exists) return std::nullopt;
    return DesktopEntryProgram(content->bytes);
}

bool WriteAutostart(const QString& program) {
    if (program.contains(QChar(0))) return false;  // an Exec line cannot hold a NUL
    std::lock_guard guard(g_mutex);
    return WithHiveLock(RootKey::LocalMachine, [&] {
        const QString path = AutostartDesktopPath();
        const QByteArray bytes = DesktopEntryFor(program);
        auto old = ReadWholeFile(path);
        if (old && old->exists && old->bytes == bytes) return true;
        return MakeFolders(QFileInfo(path).absolutePath(), 0755) &&
               ReplaceFile(path, bytes, 0644, nullptr);
    });
}

bool DeleteAutostart() {
    std::lock_guard guard(g_mutex);
    return WithHiveLock(RootKey::LocalMachine, [] {
        return ::unlink(QFile::encodeName(AutostartDesktopPath()).constData()) == 0;
    });
}

}  // namespace

// ---- the interface -----------------------------------------------------------------------

QString HivePath(RootKey root) {
    if (root == RootKey::CurrentUser) return ConfigHome() + "/Vellumax/HKEY_CURRENT_USER.reg";
    return SystemConfigDir() + "/Vellumax/HKEY_LOCAL_MACHINE.reg";
}

QString AutostartDesktopPath() { return SystemConfigDir() + "/autostart/vellumax.desktop"; }

RegValue RegTextValue(const QString& text) { return TextValue(text); }

QString RegLastChangeError() {
    std::lock_guard guard(g_mutex);
    return g_changeError;
}

bool HasSuperuserRights() {
    const int o = g_superuserOverride.load();
    return o >= 0 ? o == 1 : ::geteuid() == 0;
}

void OverrideSuperuserRights(std::optional<bool> value) {
    g_superuserOverride.store(value ? int(*value) : -1);
}

bool RegKeyExists(RootKey root, const QString& path) {
    const QStringList parts = SplitKeyPath(path);
    if (parts.isEmpty() || IsRunKeyOrAbove(root, parts)) return true;
    std::lock_guard guard(g_mutex);
    return FindKey(HiveForReading(root), parts) != nullptr;
}

bool RegKeyWritable(RootKey root, const QString& path) {
    return (root == RootKey::CurrentUser || HasSuperuserRights()) && RegKeyExists(root, path);
}

bool RegCreateKey(RootKey root, const QString& path) {
    const QStringList parts = SplitKeyPath(path);
    if (!ValidKeyParts(parts)) return false;
    return ChangeHive(root, [&](Hive& hive, bool& changed) {
        if (parts.isEmpty() || IsRunKeyOrAbove(root, parts) || FindKey(hive, parts)) return true;
        AddKey(hive, parts).listed = true;
        changed = true;
        return true;
    });
}

std::optional<RegValue> RegQueryValue(RootKey root, const QString& path, const QString& name) {
    const QStringList parts = SplitKeyPath(path);
    if (IsAutostartValue(root, parts, name)) {
        auto program = ReadAutostartProgram();
        if (!program) return std::nullopt;
        return TextValue(*program);
    }
    std::lock_guard guard(g_mutex);
    const Key* key = FindKey(HiveForReading(root), parts);
    if (!key) return std::nullopt;
    const NamedValue* nv = FindValue(*key, name);
    if (!nv) return std::nullopt;
    return nv->value;
}

bool RegSetValue(RootKey root, const QString& path, const QString& name, const QString& text) {
    const QStringList parts = SplitKeyPath(path);
    if (root == RootKey::LocalMachine && !HasSuperuserRights()) return false;
    if (IsAutostartValue(root, parts, name)) return WriteAutostart(text);
    return ChangeHive(root, [&](Hive& hive, bool& changed) {
        const Key* found = FindKey(hive, parts);
        if (!found && !parts.isEmpty() && !IsRunKeyOrAbove(root, parts)) return false;
        Key& key = AddKey(hive, parts);
        const NamedValue* old = FindValue(key, name);
        if (old && old->value.type == RegType::Sz && old->value.text == text) return true;
        PutValue(key, NamedValue{name, TextValue(text)});
        changed = true;
        return true;
    });
}

bool RegDeleteValue(RootKey root, const QString& path, const QString& name) {
    const QStringList parts = SplitKeyPath(path);
    if (root == RootKey::LocalMachine && !HasSuperuserRights()) return false;
    if (IsAutostartValue(root, parts, name)) return DeleteAutostart();
    return ChangeHive(root, [&](Hive& hive, bool& changed) {
        Key* key = WalkTo(hive.root, parts);
        if (!key || !EraseValue(*key, name)) return false;
        changed = true;
        return true;
    });
}

}  // namespace platform
