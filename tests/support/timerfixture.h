#pragma once
// The main window with a clock of the test's own (it moves only when the test says so) and a
// recording sound player, so that the timer's ticks, alarms and sounds need no real seconds.
#include <QRadioButton>

#include "forms/controls.h"
#include "forms/textbox.h"
#include "platform/clock.h"
#include "platform/sound.h"
#include "support/trayfixture.h"
#include "tools/datetime.h"
#include "tools/frmmessage.h"
#include "tools/timertab.h"

namespace timerfixture {

class TimerTest : public trayfixture::TrayTest {
protected:
    void SetUp() override {
        TrayTest::SetUp();
        platform::SetClock([this] { return now; });
        platform::SetSoundPlayer([this](const QString& path) { sounds << path; });
    }
    void TearDown() override {
        tools::frmMessage::UnloadIfLoaded();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        TrayTest::TearDown();
        platform::SetClock({});
        platform::SetSoundPlayer({});
    }

    // Starts the program with empty lists; the clock is driven by the test alone.
    void StartTimer() {
        WriteUserFiles();
        Start();
        tray->Timer2->SetEnabled(false);
        ClockEvent();  // the time display as it stands at the start
    }
    tools::TimerTab* tab() const { return tray->timerTab; }

    // One event of the 250 ms clock.
    void ClockEvent() { tab()->dateTime->Timer2_Timer(); }
    // The clock moves on by `seconds`, then one clock event comes.
    void Seconds(int seconds = 1) {
        now = now.addSecs(seconds);
        ClockEvent();
    }
    void SetFields(const QString& h, const QString& m, const QString& s) {
        tab()->Text16->SetText(h);
        tab()->Text17->SetText(m);
        tab()->Text14->SetText(s);
    }
    QStringList Fields() const { return {tab()->Text16->Text(), tab()->Text17->Text(), tab()->Text14->Text()}; }
    bool Running() const { return tab()->TimerRunFlag == "run"; }
    static tools::frmMessage* Message() { return tools::frmMessage::Loaded(); }
    static bool MessageShown() { return Message() && Message()->isVisible(); }

    QDateTime now{QDate(2026, 3, 14), QTime(10, 0, 0, 400)};
    QStringList sounds;
};

}  // namespace timerfixture
