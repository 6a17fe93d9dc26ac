// The sleeping timer: a tick with nothing to do lets it sleep until something wakes it; the clipboard
// poll and the clock wake on what they have to act on.
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

#include "forms/controls.h"
#include "support/trayfixture.h"
#include "tools/datetime.h"
#include "tools/timertab.h"

using namespace trayfixture;

namespace {

constexpr int kInterval = 40;

// A timer whose ticks are counted and whose idleness the test decides.
struct SleepyTimer {
    forms::Timer timer{kInterval};
    bool busy = false;
    int ticks = 0;
    std::function<void()> onTick;
    SleepyTimer() {
        timer.SleepWhenIdle([this] { return busy; });
        QObject::connect(&timer, &forms::Timer::Tick, [this] {
            ++ticks;
            if (onTick) onTick();
        });
    }
    // Switched on, and asleep after its first tick.
    void StartAsleep() {
        timer.SetEnabled(true);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticks == 1; })) << "ticks == 1";
        ASSERT_TRUE(timer.Asleep());
    }
};

TEST(SleepingTimer, ATickWithNothingToDoSleepsAndStaysOn) {
    SleepyTimer t;
    t.StartAsleep();
    EXPECT_TRUE(t.timer.Enabled()) << "asleep is still on";
    QTest::qWait(4 * kInterval);
    EXPECT_EQ(t.ticks, 1) << "no tick while asleep";
}

TEST(SleepingTimer, ATickWithWorkLeftKeepsTicking) {
    SleepyTimer t;
    t.busy = true;
    t.timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.ticks >= 3; }));
    EXPECT_FALSE(t.timer.Asleep());
}

// Each way of waking a sleeping timer brings one tick, and it sleeps again when nothing is left to do.
struct WakeCase {
    const char* name;
    std::function<void(forms::Timer&)> wake;
};

void PrintTo(const WakeCase& c, std::ostream* os) { *os << c.name; }

class SleepingTimerWake : public ::testing::TestWithParam<WakeCase> {};

TEST_P(SleepingTimerWake, BringsATick) {
    SleepyTimer t;
    t.StartAsleep();
    GetParam().wake(t.timer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.ticks == 2; })) << "t.ticks == 2";
    EXPECT_TRUE(t.timer.Asleep()) << "asleep again after the tick";
    QTest::qWait(3 * kInterval);
    EXPECT_EQ(t.ticks, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, SleepingTimerWake,
    ::testing::Values(WakeCase{"Wake", [](forms::Timer& timer) { timer.Wake(); }},
                      WakeCase{"Resume", [](forms::Timer& timer) { timer.Resume(); }},
                      // A program write bracketed with the timer off: what it wrote is looked at once it is on.
                      WakeCase{"BracketOfAProgramWrite",
                               [](forms::Timer& timer) {
                                   timer.SetEnabled(false);
                                   timer.SetEnabled(true);
                               }},
                      WakeCase{"SwitchedOnWhileOn", [](forms::Timer& timer) { timer.SetEnabled(true); }}),
    [](const ::testing::TestParamInfo<WakeCase>& info) { return std::string(info.param.name); });

TEST(SleepingTimer, AWakeWhileOffDoesNothing) {
    SleepyTimer t;
    t.StartAsleep();
    t.timer.SetEnabled(false);
    t.timer.Wake();
    QTest::qWait(3 * kInterval);
    EXPECT_EQ(t.ticks, 1);
    EXPECT_FALSE(t.timer.Enabled());
}

TEST(SleepingTimer, AWakeDuringATickKeepsItAwakeForTheNext) {
    SleepyTimer t;
    t.onTick = [&] {
        if (t.ticks == 1) t.timer.Wake();  // what the tick waited for came while it ran
    };
    t.timer.SetEnabled(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.ticks == 2; })) << "t.ticks == 2";
    EXPECT_TRUE(t.timer.Asleep());
}

TEST(SleepingTimer, WokenSoonAfterATickItKeepsItsRhythm) {
    SleepyTimer t;
    QElapsedTimer sinceTick;
    qint64 gap = -1;
    t.onTick = [&] {
        if (sinceTick.isValid()) gap = sinceTick.elapsed();
        sinceTick.start();
    };
    t.StartAsleep();
    t.timer.Wake();  // right after the tick: the next one waits for the rest of the interval
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.ticks == 2; })) << "t.ticks == 2";
    EXPECT_GE(gap, kInterval * 9 / 10) << "ticks stay an interval apart (coarse timers may be 5 % early)";
}

TEST(SleepingTimer, ShowingTheWatchedWidgetTicksBeforeItIsPainted) {
    SleepyTimer t;
    QWidget window;
    auto* watched = new QWidget(&window);
    t.timer.WakeOnShow(watched);
    t.StartAsleep();
    window.show();
    EXPECT_EQ(t.ticks, 2) << "the tick ran within show()";
}

TEST(SleepingTimer, UserInputWakesIt) {
    SleepyTimer t;
    t.timer.WakeOnInput();
    QLineEdit edit;
    edit.show();
    t.StartAsleep();
    QTest::keyClick(&edit, Qt::Key_A);
    ASSERT_TRUE(QTest::qWaitFor([&] { return t.ticks == 2; })) << "t.ticks == 2";
}

// The clipboard poll and the clock of the running program.
class IdleTimersTest : public TrayTest {};

TEST_F(IdleTimersTest, WithoutChangeNotificationsThePollKeepsPolling) {
    StartWith({"A"});
    ASSERT_FALSE(platform::Clipboard::Instance().NotifiesChanges()) << "offscreen: no X11 reader";
    QTest::qWait(600);
    EXPECT_FALSE(tray->Timer1->Asleep());
    Copy("copied by another program");
    ASSERT_TRUE(QTest::qWaitFor([&] { return Clips().value(0) == QString("copied by another program"); }));
}

TEST_F(IdleTimersTest, TheClockSleepsWhileHiddenAndShowsTheTimeTheMomentTheTabIsShown) {
    Start();
    tools::DateTimeDisplay* clock = tray->timerTab->dateTime;
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->Timer2->Asleep(); }));
    QSignalSpy ticks(tray->Timer2, &forms::Timer::Tick);
    QTest::qWait(600);
    EXPECT_EQ(ticks.count(), 0) << "asleep, it stays asleep";
    clock->Label5->SetCaption("stale");
    tray->SSTab1->setCurrentWidget(tray->timerTab);
    tray->Show();
    EXPECT_NE(clock->Label5->Caption(), QString("stale")) << "written before the first paint";
    EXPECT_FALSE(tray->Timer2->Asleep()) << "awake while the clock is seen";
}

TEST_F(IdleTimersTest, TheClockStaysAwakeWhileACountdownRunsHidden) {
    Start();
    ShowWindow();
    tray->SSTab1->setCurrentWidget(tray->timerTab);
    tools::TimerTab* tab = tray->timerTab;
    tab->Text16->SetText("0");
    tab->Text17->SetText("5");
    tab->Text14->SetText("0");
    tab->Command45_Click();
    tray->hide();
    QTest::qWait(600);
    EXPECT_FALSE(tray->Timer2->Asleep());
    tab->Command45_Click();  // stopped
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->Timer2->Asleep(); }));
}

TEST_F(IdleTimersTest, ACountdownStartedWhileTheClockSleepsWakesIt) {
    Start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return tray->Timer2->Asleep(); }));
    tools::TimerTab* tab = tray->timerTab;
    tab->Text16->SetText("0");
    tab->Text17->SetText("5");
    tab->Text14->SetText("0");
    tab->Command45->click();  // as assistive technology presses it: no input event
    EXPECT_FALSE(tray->Timer2->Asleep());
    QTest::qWait(600);
    EXPECT_FALSE(tray->Timer2->Asleep()) << "awake while the countdown runs";
    tab->Command45->click();
}

}  // namespace
