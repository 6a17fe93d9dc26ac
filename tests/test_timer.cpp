// The Timer tab as a user works it, on a clock of the test's own: countdowns and alarms with their
// message window, the clamps of the time fields, the touch rule, the sound and the date and time
// display.
#include <sys/stat.h>
#include <unistd.h>

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTabWidget>
#include <QTemporaryDir>

#include "support/timerfixture.h"

using namespace timerfixture;

namespace {

// ---- countdown ----

struct CountdownCase {
    const char* name;
    const char *h, *m, *s;
    int runsOutAtTick;
    const char* builtText;
};

void PrintTo(const CountdownCase& c, std::ostream* os) { *os << c.name; }

class CountdownRunsOut : public TimerTest, public ::testing::WithParamInterface<CountdownCase> {};

TEST_P(CountdownRunsOut, AtTickNPlusOneWithTheBuiltTextAndIsReadyAgain) {
    const CountdownCase& c = GetParam();
    StartTimer();
    SetFields(c.h, c.m, c.s);
    tab()->Command45->click();
    ASSERT_TRUE(Running());
    EXPECT_EQ(tab()->Command45->text(), "Stop Countdown");
    EXPECT_EQ(tab()->Command45->toolTip(), "Deactivate the Countdown");
    for (int tick = 1; tick < c.runsOutAtTick; ++tick) {
        Seconds();
        ASSERT_TRUE(Running()) << "ran out early, at tick " << tick;
        ASSERT_FALSE(MessageShown());
    }
    Seconds();
    EXPECT_FALSE(Running());
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message()->Label3->Caption(), c.builtText);
    EXPECT_EQ(Message()->Label4->Caption(), tab()->dateTime->Label5->Caption());
    EXPECT_EQ(Fields(), (QStringList{c.h, c.m, c.s})) << "the starting values again";
    EXPECT_EQ(tab()->Command45->text(), "Activate Countdown");
    EXPECT_EQ(tab()->Command45->toolTip(), "Activate the Countdown");
}

INSTANTIATE_TEST_SUITE_P(
    Timer, CountdownRunsOut,
    ::testing::Values(CountdownCase{"Zero", "0", "0", "0", 1, "0 seconds have passed!"},
                      CountdownCase{"ThreeSeconds", "0", "0", "3", 4, "3 seconds have passed!"},
                      CountdownCase{"TwoMinutes", "0", "2", "0", 121, "2 minutes have passed!"},
                      CountdownCase{"HourAndHalfMinute", "1", "0", "30", 3631, "1 hours 30 seconds have passed!"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, RunningCountdownShowsUnpaddedNumbersAndTheMessageTextWhenThereIsOne) {
    StartTimer();
    tab()->Text13->SetText("Tea is ready");
    SetFields("0", "1", "10");
    tab()->Command45->click();
    Seconds();
    EXPECT_EQ(Fields(), (QStringList{"0", "1", "9"}));
    Seconds(1);
    for (int i = 0; i < 9; ++i) Seconds();
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "59"}));
    for (int i = 0; i < 60; ++i) Seconds();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message()->Label3->Caption(), "Tea is ready");
}

TEST_F(TimerTest, BuiltTextsOfExpiredCountdowns) {
    using tools::TimerTab;
    EXPECT_EQ(TimerTab::ExpiredCountdownText(0, 2, 0), "2 minutes have passed!");
    EXPECT_EQ(TimerTab::ExpiredCountdownText(1, 0, 30), "1 hours 30 seconds have passed!");
    EXPECT_EQ(TimerTab::ExpiredCountdownText(0, 0, 0), "0 seconds have passed!");
    EXPECT_EQ(TimerTab::ExpiredCountdownText(2, 3, 4), "2 hours 3 minutes 4 seconds have passed!");
    EXPECT_EQ(TimerTab::ExpiredCountdownText(0, 5, 7), "5 minutes 7 seconds have passed!");
}

TEST_F(TimerTest, OnlyAChangeOfTheTimeTextIsATick) {
    StartTimer();
    SetFields("0", "0", "5");
    tab()->Command45->click();
    for (int i = 0; i < 3; ++i) ClockEvent();  // the same second: no tick
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "5"}));
    Seconds();
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "4"}));
}

// A clock event held up past a second loses no second of a countdown; a jump of the system time
// or a resume counts as one second, so the countdown neither races nor stalls.
struct ClockJumpCase {
    const char* name;
    int jumpSeconds;
    int secondsLeft;
};

void PrintTo(const ClockJumpCase& c, std::ostream* os) { *os << c.name; }

class CountdownClockJumps : public TimerTest, public ::testing::WithParamInterface<ClockJumpCase> {};

TEST_P(CountdownClockJumps, CountSkippedSecondsButNotJumps) {
    const ClockJumpCase& c = GetParam();
    StartTimer();
    SetFields("0", "1", "0");
    tab()->Command45->click();
    Seconds(c.jumpSeconds);
    EXPECT_EQ(Fields(), (QStringList{"0", "0", QString::number(c.secondsLeft)}));
    EXPECT_TRUE(Running());
    Seconds();
    EXPECT_EQ(tab()->Text14->Text(), QString::number(c.secondsLeft - 1)) << "the next second counts as one";
}

INSTANTIATE_TEST_SUITE_P(Timer, CountdownClockJumps,
                         ::testing::Values(ClockJumpCase{"OneSecondSkipped", 2, 58},
                                           ClockJumpCase{"NineSecondsSkipped", 10, 50},
                                           ClockJumpCase{"ClockSetForward", 11, 59},
                                           ClockJumpCase{"ResumeAfterAnHour", 3600, 59},
                                           ClockJumpCase{"ClockSetBackAnHour", -3600, 59},
                                           ClockJumpCase{"ClockSetBackASecond", -1, 59}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, ASkippedSecondAtTheEndStillRunsOutOnce) {
    StartTimer();
    SetFields("0", "0", "2");
    tab()->Command45->click();
    Seconds(3);
    EXPECT_FALSE(Running());
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message()->Label3->Caption(), "2 seconds have passed!");
    EXPECT_EQ(sounds.size(), 0);
    Seconds();
    EXPECT_EQ(Fields(), (QStringList{"0", "0", "2"})) << "a stopped countdown does not move";
}

// ---- alarm clock ----

struct AlarmCase {
    const char* name;
    int secondsAfterAlarm;  // the second at which the first tick after the alarm time comes
    bool fires;
};

void PrintTo(const AlarmCase& c, std::ostream* os) { *os << c.name; }

class AlarmFires : public TimerTest, public ::testing::WithParamInterface<AlarmCase> {};

TEST_P(AlarmFires, AtItsSecondOrOneSecondLateButNotLater) {
    const AlarmCase& c = GetParam();
    now = QDateTime(QDate(2026, 3, 14), QTime(10, 29, 58, 100));
    StartTimer();
    tab()->Option2->setChecked(true);
    SetFields("10", "30", "00");
    tab()->Command45->click();
    ASSERT_TRUE(Running());
    EXPECT_EQ(tab()->Command45->text(), "Stop Alarm Clock");
    Seconds();  // 10:29:59
    EXPECT_FALSE(MessageShown());
    Seconds(1 + c.secondsAfterAlarm);
    EXPECT_EQ(MessageShown(), c.fires);
    EXPECT_EQ(Running(), !c.fires);
    if (c.fires) {
        EXPECT_EQ(Message()->Label3->Caption(), "The requested time has been reached!");
        EXPECT_EQ(tab()->Command45->text(), "Activate Alarm Clock");
        EXPECT_EQ(tab()->Command45->toolTip(), "Activate the Alarm Clock");
        EXPECT_EQ(Fields(), (QStringList{"10", "30", "00"})) << "the fields keep the alarm time";
        EXPECT_EQ(tab()->Label3->Caption(), ":");
        Seconds();
        EXPECT_TRUE(MessageShown());
    }
}

INSTANTIATE_TEST_SUITE_P(Timer, AlarmFires,
                         ::testing::Values(AlarmCase{"OnTheSecond", 0, true}, AlarmCase{"OneSecondLate", 1, true},
                                           AlarmCase{"TwoSecondsLate", 2, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, AnAlarmFiresOnceEvenWhenTheClockIsSetBackOverIt) {
    now = QDateTime(QDate(2026, 3, 14), QTime(7, 59, 59, 500));
    StartTimer();
    tab()->Option2->setChecked(true);
    SetFields("8", "00", "00");
    tab()->Text13->SetText("Meeting");
    tab()->Command45->click();
    Seconds();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message()->Label3->Caption(), "Meeting");
    Message()->Label3->SetCaption("seen");
    Seconds(-1);
    Seconds();
    EXPECT_EQ(Message()->Label3->Caption(), "seen") << "no second alarm";
}

TEST_F(TimerTest, RunningAlarmBlinksTheSeparatorsAndEachTickResetsThem) {
    StartTimer();
    tab()->Option2->setChecked(true);
    tab()->Command45->click();
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        ClockEvent();
        seen << tab()->Label3->Caption();
        EXPECT_EQ(tab()->Label4->Caption(), tab()->Label3->Caption());
    }
    EXPECT_EQ(seen, (QStringList{" : ", " ", "", ":"}));
    ClockEvent();
    Seconds();
    EXPECT_EQ(tab()->Label3->Caption(), ":") << "the tick starts the blink again from \":\"";
}

TEST_F(TimerTest, SeparatorsStayWhenTheAlarmIsStoppedOrInCountdownMode) {
    StartTimer();
    tab()->Command45->click();
    ClockEvent();
    EXPECT_EQ(tab()->Label3->Caption(), "h");
    EXPECT_EQ(tab()->Label4->Caption(), "m");
    tab()->Option2->setChecked(true);
    ClockEvent();
    EXPECT_EQ(tab()->Label3->Caption(), ":");
    EXPECT_EQ(tools::DateTimeDisplay::NextBlinkCaption("h"), "h");
}

struct QuarterCase {
    const char* name;
    int hour, minute;
    const char *h, *m;
};

void PrintTo(const QuarterCase& c, std::ostream* os) { *os << c.name; }

class QuarterRule : public TimerTest, public ::testing::WithParamInterface<QuarterCase> {};

TEST_P(QuarterRule, AlarmModePresetsTheNextFullQuarterAfterNow) {
    const QuarterCase& c = GetParam();
    now = QDateTime(QDate(2026, 3, 14), QTime(c.hour, c.minute, 30));
    StartTimer();
    tab()->Option2->setChecked(true);
    EXPECT_EQ(Fields(), (QStringList{c.h, c.m, "00"}));
    EXPECT_TRUE(tab()->Command46->isEnabled());
    EXPECT_EQ(tab()->Command46->text(), "Set Alarm Clock to next full quarter");
    EXPECT_EQ(tab()->Label6->Caption(), "");
}

INSTANTIATE_TEST_SUITE_P(Timer, QuarterRule,
                         ::testing::Values(QuarterCase{"FullHour", 10, 0, "10", "15"},
                                           QuarterCase{"OnAQuarter", 10, 15, "10", "30"},
                                           QuarterCase{"BeforeHalf", 10, 29, "10", "30"},
                                           QuarterCase{"LastQuarter", 9, 44, "9", "45"},
                                           QuarterCase{"NextHour", 9, 45, "10", "00"},
                                           QuarterCase{"Midnight", 23, 50, "0", "00"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, Command46MovesTheAlarmAQuarterOnAndResetsACountdown) {
    StartTimer();
    tab()->Option2->setChecked(true);
    SetFields("23", "45", "00");
    tab()->Command45->click();
    tab()->Command46->click();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Fields(), (QStringList{"0", "00", "00"}));
    tab()->Command46->click();
    EXPECT_EQ(Fields(), (QStringList{"0", "15", "00"}));

    tab()->Option1->setChecked(true);
    EXPECT_FALSE(tab()->Command46->isEnabled());
    EXPECT_EQ(tab()->Command46->text(), "Reset Countdown to starting value");
    SetFields("0", "5", "0");
    tab()->Command45->click();
    Seconds(3);
    tab()->Command46->click();
    EXPECT_FALSE(Running());
    EXPECT_EQ(Fields(), (QStringList{"0", "5", "0"}));
}

// ---- clamps ----

struct StartClampCase {
    const char* name;
    bool alarm;
    const char *h, *m, *s;
    const char *wantH, *wantM, *wantS;
};

void PrintTo(const StartClampCase& c, std::ostream* os) { *os << c.name; }

class StartClamps : public TimerTest, public ::testing::WithParamInterface<StartClampCase> {};

TEST_P(StartClamps, AtTheStartOfTheTimer) {
    const StartClampCase& c = GetParam();
    StartTimer();
    if (c.alarm) tab()->Option2->setChecked(true);
    SetFields(c.h, c.m, c.s);
    tab()->Command45->click();
    EXPECT_EQ(Fields(), (QStringList{c.wantH, c.wantM, c.wantS}));
    EXPECT_EQ((QStringList{tab()->TimerStartHours, tab()->TimerStartMinutes, tab()->TimerStartSeconds}), Fields());
}

const QString kDigits500(500, QLatin1Char('9'));

INSTANTIATE_TEST_SUITE_P(
    Timer, StartClamps,
    ::testing::Values(StartClampCase{"Negative", false, "-1", "-5", "-7", "0", "0", "0"},
                      StartClampCase{"TooLarge", false, "150", "75", "60", "99", "59", "59"},
                      StartClampCase{"AlarmHours", true, "45", "10", "00", "23", "10", "00"},
                      StartClampCase{"Exponent", false, "1e9", "1e9", "-1e9", "99", "59", "0"},
                      StartClampCase{"InRange", false, "12", "34", "56", "12", "34", "56"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LeaveCase {
    const char* name;
    bool alarm;
    int field;  // 0 hours, 1 minutes, 2 seconds
    QString typed;
    const char* result;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeavingATimeField : public TimerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingATimeField, ClampsAndPadsItsText) {
    const LeaveCase& c = GetParam();
    StartTimer();
    ShowWindow();
    tray->SSTab1->setCurrentWidget(tab());
    if (c.alarm) tab()->Option2->setChecked(true);
    forms::LineTextBox* field = std::array{tab()->Text16, tab()->Text17, tab()->Text14}[c.field];
    Focus(field);
    EXPECT_EQ(field->Text(), "") << "the focus gain empties the field";
    field->SetText(c.typed);  // as a text pasted or dropped in
    Focus(tab()->Command45);
    EXPECT_EQ(field->Text(), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Timer, LeavingATimeField,
    ::testing::Values(LeaveCase{"HoursAbove59", false, 0, "75", "59"},
                      LeaveCase{"AlarmHoursAbove59", true, 0, "75", "59"},
                      LeaveCase{"HoursNegative", false, 0, "-5", "0"},
                      LeaveCase{"HoursEmpty", false, 0, "", "0"},
                      LeaveCase{"AlarmHoursEmpty", true, 0, "", "0"},
                      LeaveCase{"HoursLeadingZero", true, 0, "07", "7"},
                      LeaveCase{"HoursExponent", false, 0, "1e9", "59"},
                      LeaveCase{"Hours500Digits", false, 0, kDigits500, "59"},
                      LeaveCase{"HoursNegative500Digits", false, 0, "-" + kDigits500, "0"},
                      LeaveCase{"HoursText", false, 0, "soon", "0"},
                      LeaveCase{"MinutesEmpty", false, 1, "", "0"},
                      LeaveCase{"AlarmMinutesEmpty", true, 1, "", "00"},
                      LeaveCase{"AlarmMinutesPadded", true, 1, "7", "07"},
                      LeaveCase{"MinutesUnpadded", false, 1, "07", "7"},
                      LeaveCase{"SecondsAbove59", false, 2, "99", "59"},
                      LeaveCase{"AlarmSecondsNegative", true, 2, "-5", "00"},
                      LeaveCase{"AlarmSecondsText", true, 2, "abc", "00"},
                      LeaveCase{"SecondsPastedText", false, 2, "7 apples", "7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimerTest, TypingInATimeFieldTakesTwoDigitsAndBackspace) {
    StartTimer();
    ShowWindow();
    tray->SSTab1->setCurrentWidget(tab());
    Focus(tab()->Text17);
    QTest::keyClicks(tab()->Text17, "4a-.7");
    EXPECT_EQ(tab()->Text17->Text(), "47");
    QTest::keyClick(tab()->Text17, '9');
    EXPECT_EQ(tab()->Text17->Text(), "47") << "a third character is dropped";
    QTest::keyClick(tab()->Text17, Qt::Key_Backspace);
    QTest::keyClick(tab()->Text17, '2');
    EXPECT_EQ(tab()->Text17->Text(), "42");
    Copy("123456");
    QTest::keyClick(tab()->Text17, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tab()->Text17->Text(), "42") << "Ctrl+V is a key like any other";
}

// ---- the touch rule ----

TEST_F(TimerTest, TouchingTheTimerStopsIt) {
    StartTimer();
    ShowWindow();
    tray->SSTab1->setCurrentWidget(tab());
    tab()->Text13->SetText("Message");
    struct Touch {
        const char* what;
        std::function<void()> touch;
    };
    const std::vector<Touch> touches{
        {"click into the hours", [&] { QTest::mouseClick(tab()->Text16, Qt::LeftButton); }},
        {"click into the seconds", [&] { QTest::mouseClick(tab()->Text14, Qt::LeftButton); }},
        {"click into the message", [&] { QTest::mouseClick(tab()->Text13->viewport(), Qt::LeftButton); }},
        {"Get text from clipboard", [&] { tab()->Command42->click(); }},
        {"Copy text to clipboard", [&] { tab()->Command43->click(); }},
        {"Clear", [&] { tab()->Command1->click(); }},
    };
    for (const Touch& t : touches) {
        SCOPED_TRACE(t.what);
        Focus(tab()->Command45);
        SetFields("0", "5", "0");
        tab()->Command45->click();
        ASSERT_TRUE(Running());
        t.touch();
        Settle();
        EXPECT_FALSE(Running());
        EXPECT_EQ(tab()->Command45->text(), "Activate Countdown");
    }
    EXPECT_EQ(tab()->Text13->Text(), "") << "Clear empties the message";
    EXPECT_EQ(tab()->Text16->Text(), "0") << "the field emptied by the click got its 0 back when left";
}

TEST_F(TimerTest, MessageTextIsStoredOnEveryChangeAndTakenFromTheClipboardCut) {
    StartTimer();
    tab()->Text13->SetText("first");
    EXPECT_EQ(shell::ReadSetting("MessageEntry", "MessageEntry", ""), "first");
    Copy(QString(1'000'000, QLatin1Char('x')));
    tab()->Command42->click();
    EXPECT_EQ(tab()->Text13->Len(), 32000);
    tab()->Text13->SetText("to the board");
    tab()->Command43->click();
    EXPECT_EQ(Board(), "to the board");
    Tick();
    EXPECT_EQ(Clips().value(0), "to the board") << "the poll records the copied message";
    Reset();
    StartTimer();
    EXPECT_EQ(tab()->Text13->Text(), "to the board") << "the message comes back at the next start";
}

TEST_F(TimerTest, TypingOrPastingIntoTheMessageStopsAt512Characters) {
    StartTimer();
    ShowWindow();
    tray->SSTab1->setCurrentWidget(tab());
    Focus(tab()->Text13);
    QTest::keyClicks(tab()->Text13, QString(520, QLatin1Char('a')));
    EXPECT_EQ(tab()->Text13->Len(), 512);
    tab()->Text13->SetText(QString());
    Copy(QString(1'000'000, QLatin1Char('p')));
    QTest::keyClick(tab()->Text13, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(tab()->Text13->Len(), 512);
}

// ---- the message window ----

TEST_F(TimerTest, MessageWindowButtonsComeAfterItsTimerAndOnlyThenCloseIt) {
    StartTimer();
    tab()->Command45->click();
    Seconds();
    tools::frmMessage* w = Message();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(w->windowTitle(), "Vellumax Timer Message");
    EXPECT_FALSE(w->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(w->Timer1->Enabled());
    EXPECT_EQ(w->Timer1->Interval(), 3000);
    for (forms::CommandButton* b : {w->Command1, w->Command2}) {
        EXPECT_TRUE(b->isHidden());
        EXPECT_FALSE(b->isEnabled());
    }
    for (int key : {int(Qt::Key_Return), int(Qt::Key_Escape)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }
    w->close();
    Settle();
    EXPECT_EQ(Message(), w) << "nothing closes it before its buttons show";

    emit w->Timer1->Tick();  // 3 seconds later
    EXPECT_FALSE(w->Timer1->Enabled());
    EXPECT_FALSE(w->Command1->isHidden());
    EXPECT_TRUE(w->Command1->isEnabled());
    EXPECT_EQ(w->Command2->text(), "    Show again         in 2 minutes");
    EXPECT_EQ(w->Command1->toolTip(), "Click here to close the Timer Message Form");
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &esc);
    EXPECT_EQ(Message(), nullptr) << "Esc presses OK";
}

// The window has no close box; one that a window manager draws anyway does what Esc does: nothing until the
// buttons show, then OK.
TEST_F(TimerTest, AWindowManagersCloseBoxOnTheMessageWindowDoesWhatEscDoes) {
    StartTimer();
    tab()->Command45->click();
    Seconds();
    tools::frmMessage* w = Message();
    ASSERT_TRUE(MessageShown());
    w->close();
    Settle();
    ASSERT_EQ(Message(), w);
    emit w->Timer1->Tick();
    w->close();
    Settle();
    EXPECT_EQ(Message(), nullptr);
    EXPECT_FALSE(Running()) << "OK, not Show again";
}

TEST_F(TimerTest, MessageWindowIsTopmostAndHandsTheMainWindowsStateBack) {
    for (const char* onTop : {"1", "2"}) {
        SCOPED_TRACE(std::string("AlwaysOnTop = ") + onTop);
        Reset();
        Set("AlwaysOnTop", onTop);
        StartTimer();
        ShowWindow();
        tab()->Command45->click();
        Seconds();
        ASSERT_TRUE(MessageShown());
        EXPECT_TRUE(Message()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        EXPECT_FALSE(tray->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        EXPECT_NEAR(Message()->geometry().center().x(), screen.center().x(), 2);
        emit Message()->Timer1->Tick();
        Message()->Command1->click();
        EXPECT_EQ(Message(), nullptr);
        EXPECT_EQ(tray->windowFlags().testFlag(Qt::WindowStaysOnTopHint), QString(onTop) == "1");
        EXPECT_TRUE(tray->isVisible());
    }
}

TEST_F(TimerTest, ShowAgainStartsATwoMinuteCountdownAfterAnAlarm) {
    now = QDateTime(QDate(2026, 3, 14), QTime(11, 59, 59, 300));
    StartTimer();
    tab()->Option2->setChecked(true);
    SetFields("12", "00", "00");
    tab()->Command45->click();
    Seconds();
    ASSERT_TRUE(MessageShown());
    emit Message()->Timer1->Tick();
    Message()->Command2->click();
    EXPECT_EQ(Message(), nullptr);
    EXPECT_TRUE(tab()->Option1->isChecked());
    EXPECT_EQ(tab()->TimerModeName, "Countdown");
    EXPECT_TRUE(Running());
    EXPECT_EQ(Fields(), (QStringList{"0", "2", "0"}));
    EXPECT_EQ(tab()->Label3->Caption(), "h");
    for (int i = 0; i < 120; ++i) Seconds();
    EXPECT_FALSE(MessageShown());
    Seconds();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(Message()->Label3->Caption(), "2 minutes have passed!");
}

TEST_F(TimerTest, ShowAgainFromCountdownModeResetsItToo) {
    StartTimer();
    SetFields("0", "0", "1");
    tab()->Command45->click();
    Seconds(2);
    ASSERT_TRUE(MessageShown());
    emit Message()->Timer1->Tick();
    Message()->Command2->click();
    EXPECT_TRUE(Running());
    EXPECT_EQ((QStringList{tab()->TimerStartHours, tab()->TimerStartMinutes, tab()->TimerStartSeconds}),
              (QStringList{"0", "2", "0"}));
}

TEST_F(TimerTest, ASecondExpiryWhileOpenReplacesTheTextAndPlaysNoSoundAgain) {
    shell::WriteSetting("MessageEntry", "PlayWave", "1");
    shell::WriteSetting("MessageEntry", "WavePath", "/sounds/bell.wav");
    StartTimer();
    tab()->Command45->click();
    Seconds();
    tools::frmMessage* first = Message();
    ASSERT_TRUE(MessageShown());
    EXPECT_EQ(sounds, (QStringList{"/sounds/bell.wav"}));
    emit first->Timer1->Tick();
    tab()->Text13->SetText("again");
    tab()->Command45->click();
    Seconds();
    EXPECT_EQ(Message(), first) << "one window only";
    EXPECT_EQ(first->Label3->Caption(), "again");
    EXPECT_TRUE(first->Timer1->Enabled());
    EXPECT_EQ(sounds.size(), 1) << "the window was loaded already";
    first->Command1->click();
    tab()->Command45->click();
    Seconds();
    ASSERT_TRUE(MessageShown());
    EXPECT_NE(Message()->Command1, nullptr);
    EXPECT_TRUE(Message()->Command1->isHidden()) << "loaded anew, with its buttons hidden";
    EXPECT_EQ(sounds.size(), 2) << "loaded anew after OK: the sound plays again";
}

TEST_F(TimerTest, SoundPlaysOnlyWhenAskedForAndAPathIsSet) {
    struct Case {
        const char *playWave, *path;
        bool plays;
    };
    for (const Case& c : {Case{"1", "/s/a.wav", true}, Case{"2", "/s/a.wav", false}, Case{"1", "", false},
                          Case{"", "/s/a.wav", false}}) {
        SCOPED_TRACE(std::string("PlayWave ") + c.playWave + ", WavePath " + c.path);
        Reset();
        sounds.clear();
        shell::WriteSetting("MessageEntry", "PlayWave", c.playWave);
        shell::WriteSetting("MessageEntry", "WavePath", c.path);
        StartTimer();
        tab()->Command45->click();
        Seconds();
        ASSERT_TRUE(MessageShown());
        EXPECT_EQ(sounds.size(), c.plays ? 1 : 0);
        tools::frmMessage::UnloadIfLoaded();
    }
}

TEST_F(TimerTest, ExitUnloadsTheMessageWindowAndGivesTheTopmostStateBack) {
    StartTimer();
    ShowWindow();
    tab()->Command45->click();
    Seconds();
    ASSERT_TRUE(MessageShown());
    tray->Unload(forms::vbFormCode);
    EXPECT_EQ(Message(), nullptr);
    EXPECT_TRUE(tray->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

// ---- the real sound player with what a user may point it at ----

TEST_F(TimerTest, AWavePathNamingAFifoOpensTheMessageAtOnce) {
    platform::SetSoundPlayer({});  // the real player
    QTemporaryDir dir;
    const QString fifo = dir.filePath("bell.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    shell::WriteSetting("MessageEntry", "PlayWave", "1");
    shell::WriteSetting("MessageEntry", "WavePath", fifo);
    StartTimer();
    tab()->Command45->click();
    Seconds();
    EXPECT_TRUE(MessageShown());
    Seconds();
    EXPECT_EQ(tab()->dateTime->Label5->Caption(), tools::DateTimeDisplay::TimeText(now.time())) << "the clock goes on";
}

TEST(Sound, BadFilesPlayNothingAndNeverHoldTheCaller) {
    QTemporaryDir dir;
    const QString fifo = dir.filePath("fifo.wav");
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString big = dir.filePath("big.wav");
    {
        QFile f(big);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(qint64(2) << 30));  // 2 GB, sparse
    }
    const QString text = dir.filePath("text.wav");
    testenv::WriteFile(text, "not a sound at all");
    for (const QString& path : {dir.path(), fifo, QStringLiteral("/dev/zero"), big, text, dir.filePath("missing.wav"),
                                QString()}) {
        SCOPED_TRACE(path.toStdString());
        QElapsedTimer t;
        t.start();
        platform::PlaySoundFile(path);
        EXPECT_LT(t.elapsed(), 1000) << "the call returns at once";
    }
    // The players on their threads give up on their own; a FIFO without a writer holds none of them.
    QTest::qWait(300);
}

// ---- the date and time display ----

TEST_F(TimerTest, DisplayShowsTheDateAndTimeInTheUsersFormats) {
    now = QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58));
    StartTimer();
    // The long time format without its time-zone name.
    const QLocale locale = QLocale::system();
    QString longTime = locale.toString(now.time(), QLocale::LongFormat);
    longTime.remove(locale.toString(now.time(), QStringLiteral("t")));
    EXPECT_EQ(tab()->dateTime->Label5->Caption(), longTime.simplified());
    EXPECT_EQ(tab()->dateTime->Label8->Caption(), QLocale::system().toString(now.date(), QLocale::ShortFormat));
    Seconds(2);
    EXPECT_EQ(tab()->dateTime->Label8->Caption(), QLocale::system().toString(QDate(2027, 1, 1), QLocale::ShortFormat));
    EXPECT_TRUE(tray->Timer2 != nullptr);
}

TEST_F(TimerTest, ClickingTheDateOrTimeCopiesItShowsTheClipTabAndTheNextPollRecordsIt) {
    for (const char* minimize : {"2", "1"}) {
        SCOPED_TRACE(std::string("Minimize = ") + minimize);
        Reset();
        Set("Minimize", minimize);
        StartTimer();
        ShowWindow();
        tray->SSTab1->setCurrentWidget(tab());
        QTest::mouseClick(tab()->dateTime->Label8, Qt::LeftButton);
        const QString date = tab()->dateTime->Label8->Caption();
        EXPECT_EQ(Board(), date);
        EXPECT_EQ(tray->SSTab1->currentIndex(), 0);
        EXPECT_TRUE(tray->Timer1->Enabled());
        EXPECT_EQ(tray->isVisible(), QString(minimize) == "2");
        Tick();
        EXPECT_EQ(Clips().value(0), date);
        QTest::mouseClick(tab()->dateTime->Label5, Qt::LeftButton);
        EXPECT_EQ(Board(), date + " " + tab()->dateTime->Label5->Caption());
        Tick();
        EXPECT_EQ(Clips().value(0), Board());
    }
}

}  // namespace
