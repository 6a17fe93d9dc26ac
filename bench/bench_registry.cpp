// The settings hive read (a changed file parsed afresh) and written (one value set: read, parse,
// write and replace under the lock), for a hive of the program's own size, for one holding a
// key line 2000 levels deep (refused, kept as it stands), one with the deepest key taken (512
// levels), and one key with many values, to show that the cost follows the file's size.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>

#include "platform/registry.h"

using platform::RootKey;

namespace {

const QString kUserKey = QStringLiteral("Software\\Dovrane\\Vellumax\\bob");

enum Shape { Realistic, Deep2000, Deep512, ManyValues };
const char* const kShapes[] = {"the program's own (4 sections, 60 values)", "plus a key 2000 levels deep",
                               "plus a key 512 levels deep", "one key of 20000 values"};

QByteArray Path(int levels) {
    QByteArray p;
    for (int i = 0; i < levels; ++i) p += (i ? "\\level" : "level") + QByteArray::number(i % 10);
    return p;
}

QByteArray HiveText(Shape shape) {
    QByteArray out = "Windows Registry Editor Version 5.00\n\n";
    if (shape == ManyValues) {
        out += "[HKEY_CURRENT_USER\\" + kUserKey.toUtf8() + "\\Intern]\n";
        for (int i = 0; i < 20000; ++i) out += "\"Value" + QByteArray::number(i) + "\"=\"" + QByteArray::number(i * 7) + "\"\n";
        return out + "\n";
    }
    out += "[HKEY_CURRENT_USER\\Software\\Dovrane\\Vellumax]\n\"LastUserName\"=\"bob\"\n\n";
    for (const char* section : {"Intern", "Extern", "MessageEntry", "CalcEntry"}) {
        out += "[HKEY_CURRENT_USER\\" + kUserKey.toUtf8() + "\\" + section + "]\n";
        for (int i = 0; i < 15; ++i)
            out += "\"Setting" + QByteArray::number(i) + "\"=\"" +
                   (i == 0 ? QByteArray(1000, 'x') : QByteArray::number(i * 13)) + "\"\n";
        out += "\n";
    }
    if (shape == Deep2000) out += "[HKEY_CURRENT_USER\\" + Path(2000) + "]\n\"V\"=\"deep\"\n\n";
    if (shape == Deep512) out += "[HKEY_CURRENT_USER\\" + Path(512) + "]\n\"V\"=\"deep\"\n\n";
    return out;
}

class HiveFolder {
public:
    explicit HiveFolder(Shape shape) {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path()));
        m_path = platform::HivePath(RootKey::CurrentUser);
        QDir().mkpath(m_dir.path() + "/Vellumax");
        QFile f(m_path);
        f.open(QIODevice::WriteOnly);
        f.write(HiveText(shape));
    }
    // A later modification time, so the next read parses the file again.
    void Touch() {
        timespec t[2];
        clock_gettime(CLOCK_REALTIME, &t[1]);
        t[1].tv_nsec = (t[1].tv_nsec / 2) * 2 + (m_odd ^= 1);
        t[0] = t[1];
        ::utimensat(AT_FDCWD, QFile::encodeName(m_path).constData(), t, 0);
    }
    qint64 Size() const { return QFileInfo(m_path).size(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_odd = 0;
};

QString SectionOf(Shape) { return kUserKey + "\\Intern"; }
QString ValueOf(Shape shape) { return shape == ManyValues ? "Value19999" : "Setting3"; }

void BM_ReadHive(benchmark::State& state) {
    const Shape shape = Shape(state.range(0));
    HiveFolder hive(shape);
    for (auto _ : state) {
        hive.Touch();
        auto v = platform::RegQueryValue(RootKey::CurrentUser, SectionOf(shape), ValueOf(shape));
        if (!v) state.SkipWithError("value not read");
        benchmark::DoNotOptimize(v);
    }
    state.counters["file_KB"] = double(hive.Size()) / 1024;
    state.SetLabel(kShapes[shape]);
}

void BM_WriteHive(benchmark::State& state) {
    const Shape shape = Shape(state.range(0));
    HiveFolder hive(shape);
    int i = 0;
    for (auto _ : state)
        if (!platform::RegSetValue(RootKey::CurrentUser, SectionOf(shape), ValueOf(shape), QString::number(++i % 2)))
            state.SkipWithError("write failed");
    state.counters["file_KB"] = double(hive.Size()) / 1024;
    state.SetLabel(kShapes[shape]);
}

}  // namespace

BENCHMARK(BM_ReadHive)->DenseRange(Realistic, ManyValues)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WriteHive)->DenseRange(Realistic, ManyValues)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
