// A countdown on the real clock, with busy threads loading the machine: when it runs out.
// A countdown of N seconds runs out at the (N + 1)-th change of the time text after its start, so it
// ends between N and N + 1 seconds after the start; a clock that drifted would end later. Printed:
// elapsed (start to message window), elapsed less N, and how far into its wall-clock second the
// message came (the clock's 250 ms interval plus the delay of a busy machine).
// VELLUMAX_COUNTDOWN_SECONDS sets N (default 600), VELLUMAX_LOAD_THREADS the busy threads (default 4).
#include "benchmain.h"

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>
#include <atomic>
#include <thread>
#include <vector>

#include "forms/controls.h"
#include "forms/textbox.h"
#include "platform/messagebox.h"
#include "shell/frmtray.h"
#include "shell/settings.h"
#include "tools/frmmessage.h"
#include "tools/timertab.h"

namespace {

int EnvNumber(const char* name, int fallback) {
    bool ok = false;
    const int v = qEnvironmentVariableIntValue(name, &ok);
    return ok && v >= 0 ? v : fallback;
}

void BM_CountdownOnTheRealClock(benchmark::State& state) {
    const int seconds = EnvNumber("VELLUMAX_COUNTDOWN_SECONDS", 600);
    const int loaders = EnvNumber("VELLUMAX_LOAD_THREADS", 4);
    shell::WriteSetting("Intern", "StartHelp", "No");
    shell::frmTray tray;
    tray.Form_Load();
    std::atomic<bool> stop{false};
    std::vector<std::thread> load;
    for (int i = 0; i < loaders; ++i)
        load.emplace_back([&stop] {
            volatile unsigned long x = 0;
            while (!stop.load(std::memory_order_relaxed)) x = x + 1;
        });
    {
        // The clock runs for a while first, as it does in the program long before anyone starts a timer.
        QEventLoop settle;
        QTimer::singleShot(1500, &settle, &QEventLoop::quit);
        settle.exec();
    }
    for (auto _ : state) {
        tools::TimerTab* tab = tray.timerTab;
        tab->Text16->SetText(QString::number(seconds / 3600));
        tab->Text17->SetText(QString::number(seconds / 60 % 60));
        tab->Text14->SetText(QString::number(seconds % 60));
        QElapsedTimer elapsed;
        elapsed.start();
        tab->Command45_Click();
        QEventLoop loop;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, &loop, [&] {
            if (tools::frmMessage::Loaded()) loop.quit();
        });
        watch.start(5);
        loop.exec();
        const double took = elapsed.nsecsElapsed() / 1e9;
        const double intoSecond = QDateTime::currentDateTime().time().msec() / 1000.0;
        state.SetIterationTime(took);
        state.counters["countdown_s"] = seconds;
        state.counters["elapsed_s"] = took;
        state.counters["elapsed_less_N_s"] = took - seconds;
        state.counters["end_into_second_s"] = intoSecond;
        tools::frmMessage::UnloadIfLoaded();
    }
    stop = true;
    for (std::thread& t : load) t.join();
}
BENCHMARK(BM_CountdownOnTheRealClock)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) { return BenchMain(argc, argv); }
