// The clipboard poll with a full Clip-List of 100 entries of 32000 characters: a tick that finds
// no change, and a tick that records a new clip (search, insert, rewrite of the 3.2 MB file).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QClipboard>

#include "benchmain.h"
#include "forms/listbox.h"
#include "platform/clipboard.h"
#include "shell/frmtray.h"
#include "shell/settings.h"

namespace {

QString LongText(int seed) {
    QString s;
    s.reserve(32000);
    while (s.size() < 32000) s += QStringLiteral("entry %1 line of a long clipboard text\r\n").arg(seed);
    return s.left(32000);
}

struct Fixture {
    Fixture() {
        shell::WriteSetting("Intern", "ClipEntriesMax", "99");
        tray.Form_Load();
        for (int i = 0; i < 100; ++i) {
            QGuiApplication::clipboard()->setText(LongText(i));
            tray.TimerAktion();
        }
    }
    shell::frmTray tray;
};

Fixture& TheFixture() {
    static Fixture* f = new Fixture;
    return *f;
}

void BM_TickWithoutChange(benchmark::State& state) {
    Fixture& f = TheFixture();
    const int before = platform::Clipboard::Instance().Transfers();
    for (auto _ : state) f.tray.TimerAktion();
    state.counters["transfers"] = platform::Clipboard::Instance().Transfers() - before;
    state.counters["entries"] = f.tray.List2->ListCount();
}
BENCHMARK(BM_TickWithoutChange)->Unit(benchmark::kMicrosecond);

void BM_TickWithNewClip(benchmark::State& state) {
    Fixture& f = TheFixture();
    int n = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        QGuiApplication::clipboard()->setText(LongText(n++));
        state.ResumeTiming();
        f.tray.TimerAktion();
    }
    state.counters["entries"] = f.tray.List2->ListCount();
}
BENCHMARK(BM_TickWithNewClip)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
