// The Pad tab's handlers on a full Pad-List of 100 entries of 32000 characters, each with the rewrite
// of the 3.2 MB Pad file where the handler makes one: Update, a move by the down arrow and by Ctrl+Home,
// a click that loads an entry into the fields, a drop of a known text, a delete with the entry put back,
// using an entry with LastSort "1", and dragging all rows out.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QKeyEvent>

#include "forms/keys.h"
#include "forms/listbox.h"
#include "forms/textbox.h"
#include "lists/listdatafile.h"
#include "lists/padtab.h"
#include "platform/messagebox.h"
#include "shell/frmtray.h"
#include "shell/settings.h"
#include "benchmain.h"

namespace {

QString LongText(int seed) {
    QString s;
    s.reserve(32100);
    while (s.size() < 32000) s += QStringLiteral("Pad entry %1, a long stored text line\r\n").arg(seed);
    return s.left(32000);
}

struct Fixture {
    Fixture() {
        shell::WriteSetting("Intern", "PermEntriesMax", "99");
        shell::WriteSetting("Intern", "LastSort", "1");
        std::vector<lists::ListEntry> entries;
        for (int i = 0; i < 100; ++i) entries.push_back({QStringLiteral("entry %1").arg(i), LongText(i), false});
        lists::WriteListDataFile(shell::frmTray::UserDataFolder(shell::CurrentUserName()), QStringLiteral("PadData.vlm"),
                                 lists::EncodeListDataFile(lists::ListKind::Pad, entries));
        tray.Form_Load();
        tray.SSTab1->setCurrentWidget(tray.padTab);
        tray.Show();
        QApplication::processEvents();
    }
    lists::PadTab& tab() { return *tray.padTab; }
    void Select(int row) {
        tray.ClearList1();
        tray.List1->SetSelected(row, true);
        tray.List1->SetListIndex(row);
    }
    shell::frmTray tray;
};

Fixture& TheFixture() {
    static Fixture* f = new Fixture;
    return *f;
}

void Finish(benchmark::State& state, Fixture& f) { state.counters["entries"] = f.tray.List1->ListCount(); }

void BM_ClickLoadsAnEntry(benchmark::State& state) {
    Fixture& f = TheFixture();
    int row = 0;
    for (auto _ : state) f.Select(row++ % 100);
    Finish(state, f);
}
BENCHMARK(BM_ClickLoadsAnEntry)->Unit(benchmark::kMillisecond);

void BM_Update(benchmark::State& state) {
    Fixture& f = TheFixture();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Select(50);
        f.tray.Text101->SetText(LongText(1000 + n++));
        state.ResumeTiming();
        f.tab().AddPadEntry();
    }
    Finish(state, f);
}
BENCHMARK(BM_Update)->Unit(benchmark::kMillisecond);

void BM_MoveDownByTheArrow(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.Select(40);
        state.ResumeTiming();
        f.tab().MovePadEntryDown();
    }
    Finish(state, f);
}
BENCHMARK(BM_MoveDownByTheArrow)->Unit(benchmark::kMillisecond);

void BM_CtrlHome(benchmark::State& state) {
    Fixture& f = TheFixture();
    f.tray.List1->setFocus();
    QApplication::processEvents();
    for (auto _ : state) {
        state.PauseTiming();
        f.Select(99);
        state.ResumeTiming();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Home, Qt::ControlModifier);
        QApplication::sendEvent(f.tray.List1, &press);
    }
    Finish(state, f);
}
BENCHMARK(BM_CtrlHome)->Unit(benchmark::kMillisecond);

void BM_DropOfAKnownText(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        const QString text = f.tray.PadTexts[99];
        state.ResumeTiming();
        emit f.tray.List1->OLEDragDrop(text);
    }
    Finish(state, f);
}
BENCHMARK(BM_DropOfAKnownText)->Unit(benchmark::kMillisecond);

void BM_DeleteOne(benchmark::State& state) {
    Fixture& f = TheFixture();
    int n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        f.Select(30);
        state.ResumeTiming();
        f.tab().DeletePadEntries();
        state.PauseTiming();
        QString name = QStringLiteral("again %1").arg(n);
        f.tray.AddEntry1(name, LongText(2000 + n++), 30);
        state.ResumeTiming();
    }
    Finish(state, f);
}
BENCHMARK(BM_DeleteOne)->Unit(benchmark::kMillisecond);

void BM_UseEntryWithLastSort(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.tray.List1->SetListIndex(99);
        state.ResumeTiming();
        f.tab().UsePadEntry();
    }
    Finish(state, f);
}
BENCHMARK(BM_UseEntryWithLastSort)->Unit(benchmark::kMillisecond);

void BM_DragAllRows(benchmark::State& state) {
    Fixture& f = TheFixture();
    for (int i = 0; i < 100; ++i) f.tray.List1->SetSelected(i, true);
    for (auto _ : state) {
        QString text;
        emit f.tray.List1->OLEStartDrag(text);
        benchmark::DoNotOptimize(text);
    }
    Finish(state, f);
}
BENCHMARK(BM_DragAllRows)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
