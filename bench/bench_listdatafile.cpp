// A full Clip list (100 entries of 32000 characters, lines of about 80) written to its data
// file and read back, for a Windows-1252 file and two UTF-8 ones, and for texts whose every
// line would read as a marker line (so the file takes another key). The in-memory rows show what
// the codec costs without the disk.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "lists/listdatafile.h"

namespace {

const char* const kScripts[] = {"Latin (Windows-1252)", "Cyrillic (UTF-8)", "mixed scripts (UTF-8)",
                                "forged marker lines (Windows-1252)"};

std::vector<lists::ListEntry> FullClipList(int script) {
    const QString line =
        script == 0   ? QStringLiteral(u"Grüße aus Köln – café, naïve façade, ½ price € 12,50 … \"quoted\" text, über")
        : script == 1 ? QStringLiteral(u"Съешь же ещё этих мягких французских булок, да выпей чаю. Широкая электрификация")
        : script == 2 ? QStringLiteral(u"Привет, мир! 你好，世界。こんにちは 😀 Ελληνικά עברית العربية 한국어 ✓ done")
                      : QStringLiteral(u"½½½½½ [CLIP ENTRY 12] ½½½½½");
    QString text;
    while (text.size() < 32000) text += line + "\r\n";
    text.truncate(32000);
    if (text.back().isHighSurrogate()) text.chop(1);
    return std::vector<lists::ListEntry>(100, lists::ListEntry{QString(), text, false});
}

void Describe(benchmark::State& state, const QByteArray& file) {
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.SetLabel(kScripts[state.range(0)]);
}

void BM_WriteClipFile(benchmark::State& state) {
    const auto entries = FullClipList(int(state.range(0)));
    QTemporaryDir dir;
    QByteArray file;
    for (auto _ : state) {
        file = lists::EncodeListDataFile(lists::ListKind::Clip, entries);
        if (lists::WriteListDataFile(dir.path(), "ClipData.vlm", file)) state.SkipWithError("write failed");
    }
    Describe(state, file);
}

void BM_ReadClipFile(benchmark::State& state) {
    const auto entries = FullClipList(int(state.range(0)));
    QTemporaryDir dir;
    const QByteArray file = lists::EncodeListDataFile(lists::ListKind::Clip, entries);
    lists::WriteListDataFile(dir.path(), "ClipData.vlm", file);
    for (auto _ : state) {
        const lists::ReadResult r = lists::ReadListDataFile(lists::ListKind::Clip, dir.path() + "/ClipData.vlm", 100);
        if (r.entries.size() != entries.size() || r.entries.back().text.size() < 31990)
            state.SkipWithError("read back wrong");
        benchmark::DoNotOptimize(r);
    }
    Describe(state, file);
}

void BM_EncodeClipList(benchmark::State& state) {
    const auto entries = FullClipList(int(state.range(0)));
    QByteArray file;
    for (auto _ : state) {
        file = lists::EncodeListDataFile(lists::ListKind::Clip, entries);
        benchmark::DoNotOptimize(file.data());
    }
    Describe(state, file);
}

void BM_DecodeClipFile(benchmark::State& state) {
    const QByteArray file = lists::EncodeListDataFile(lists::ListKind::Clip, FullClipList(int(state.range(0))));
    for (auto _ : state) benchmark::DoNotOptimize(lists::DecodeListDataFile(lists::ListKind::Clip, file, 100));
    Describe(state, file);
}

}  // namespace

BENCHMARK(BM_WriteClipFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadClipFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeClipList)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeClipFile)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
