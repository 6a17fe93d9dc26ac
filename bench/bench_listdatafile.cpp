// A full Clip list (100 entries of 32000 characters) written to its data file and read back.
#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "lists/listdatafile.h"

namespace {

enum Script { Latin, NonLatin };

// Lines of about 70 characters; Latin text stays in Windows-1252, the other needs UTF-8.
std::vector<lists::ListEntry> FullClipList(Script script) {
    const QString line = script == Latin
        ? QStringLiteral(u"Grüße aus Köln – café, naïve façade, ½ price € 12,50 … \"quoted\" text")
        : QStringLiteral(u"Привет, мир! 你好，世界。こんにちは 😀 Ελληνικά עברית العربية 한국어 ✓");
    QString text;
    while (text.size() < 32000) text += line + "\r\n";
    text.truncate(32000);
    if (text.back().isHighSurrogate()) text.chop(1);
    std::vector<lists::ListEntry> entries;
    for (int i = 0; i < 100; ++i) entries.push_back({QString(), text, false});
    return entries;
}

void BM_WriteClipFile(benchmark::State& state) {
    const auto entries = FullClipList(Script(state.range(0)));
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (auto _ : state) {
        const QByteArray file = lists::EncodeListDataFile(lists::ListKind::Clip, entries);
        if (lists::WriteListDataFile(dir.path(), "ClipData.vlm", file)) state.SkipWithError("write failed");
        bytes = file.size();
    }
    state.counters["file_MB"] = double(bytes) / 1e6;
    state.SetLabel(state.range(0) == Latin ? "Windows-1252" : "UTF-8");
}

void BM_ReadClipFile(benchmark::State& state) {
    const auto entries = FullClipList(Script(state.range(0)));
    QTemporaryDir dir;
    const QByteArray file = lists::EncodeListDataFile(lists::ListKind::Clip, entries);
    lists::WriteListDataFile(dir.path(), "ClipData.vlm", file);
    for (auto _ : state) {
        const lists::ReadResult r = lists::ReadListDataFile(lists::ListKind::Clip, dir.path() + "/ClipData.vlm", 100);
        if (r.entries.size() != entries.size()) state.SkipWithError("read back wrong");
        benchmark::DoNotOptimize(r);
    }
    state.counters["file_MB"] = double(file.size()) / 1e6;
    state.SetLabel(state.range(0) == Latin ? "Windows-1252" : "UTF-8");
}

}  // namespace

BENCHMARK(BM_WriteClipFile)->Arg(Latin)->Arg(NonLatin)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadClipFile)->Arg(Latin)->Arg(NonLatin)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
