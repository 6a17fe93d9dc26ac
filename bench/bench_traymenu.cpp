// A rebuild of both parts of the tray menu with all 10 + 25 Clip items and 10 + 25 Pad items shown,
// over entries of 32000 characters: with the same entries as the last build, and with every caption
// new (a new clip moves every entry one place down).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>

#include "benchmain.h"
#include "forms/listbox.h"
#include "shell/frmtray.h"
#include "shell/settings.h"

namespace {

QString LongText(int seed) {
    QString s;
    s.reserve(32100);
    while (s.size() < 32000) s += QStringLiteral("entry %1 & a\tline of a long text\r\n").arg(seed);
    return s.left(32000);
}

struct Fixture {
    Fixture() {
        for (const char* name : {"MenuEntriesMax", "MenuEntriesMax2"}) shell::WriteSetting("Intern", name, "10");
        for (const char* name : {"MenuEntriesSubMax", "MenuEntriesSubMax2"}) shell::WriteSetting("Intern", name, "25");
        shell::WriteSetting("Intern", "MenuEntriesLen", "100");
        shell::WriteSetting("Intern", "MenuEntriesLen2", "100");
        tray.Form_Load();
        for (int i = 0; i < 40; ++i) {
            tray.AddEntry2(LongText(i), 0);
            QString name = LongText(1000 + i);
            tray.AddEntry1(name, LongText(2000 + i), 0);
        }
    }
    void Rebuild() {
        tray.AktualisiereContextMnu();
        tray.AktualisiereContextMnu2();
    }
    shell::frmTray tray;
};

Fixture& TheFixture() {
    static Fixture* f = new Fixture;
    return *f;
}

void Report(benchmark::State& state, int clipEntries, qsizetype tipLength) {
    state.counters["clip_entries"] = clipEntries;
    state.counters["tip_chars"] = double(tipLength);
}

void BM_RebuildBothPartsSameEntries(benchmark::State& state) {
    Fixture& f = TheFixture();
    shell::WriteSetting("Intern", "TrayTipMode", QString::number(state.range(0)));
    for (auto _ : state) f.Rebuild();
    Report(state, f.tray.List2->ListCount(), f.tray.TrayTipText.size());
}
BENCHMARK(BM_RebuildBothPartsSameEntries)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_RebuildBothPartsEveryCaptionNew(benchmark::State& state) {
    Fixture& f = TheFixture();
    shell::WriteSetting("Intern", "TrayTipMode", QString::number(state.range(0)));
    auto& clips = f.tray.ClipTexts;
    forms::ListBox* pads = f.tray.List1;
    for (auto _ : state) {
        state.PauseTiming();
        std::rotate(clips.begin(), clips.begin() + 1, clips.begin() + 40);
        const QString first = pads->List(0);
        pads->RemoveItem(0);
        pads->AddItem(first);
        state.ResumeTiming();
        f.Rebuild();
    }
    Report(state, f.tray.List2->ListCount(), f.tray.TrayTipText.size());
}
BENCHMARK(BM_RebuildBothPartsEveryCaptionNew)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
