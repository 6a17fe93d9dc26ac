#pragma once
// The "Timer" tab: a countdown or an alarm clock that pops up the timer message window, the
// message text, and the frame with the current date and time, whose clock drives the timer: every
// change of the time text is one tick.
#include <QDateTime>
#include <QWidget>

class QRadioButton;

namespace forms { class CommandButton; class Label; class LineTextBox; class TextBox; }
namespace shell { class frmTray; }

namespace tools {

class DateTimeDisplay;

class TimerTab : public QWidget {
    Q_OBJECT
public:
    explicit TimerTab(shell::frmTray* tray);

    DateTimeDisplay* dateTime;
    QRadioButton* Option1;           // "Countdown mode"
    QRadioButton* Option2;           // "Alarm clock mode"
    forms::LineTextBox* Text16;      // hours
    forms::LineTextBox* Text17;      // minutes
    forms::LineTextBox* Text14;      // seconds
    forms::Label* Label3;            // after the hours: "h" or ":"
    forms::Label* Label4;            // after the minutes: "m" or ":"
    forms::Label* Label6;            // after the seconds: "s" or nothing
    forms::CommandButton* Command45; // "Activate Countdown" / "Stop ..."
    forms::CommandButton* Command46; // reset to the starting value, or the next quarter hour
    forms::TextBox* Text13;          // the message text
    forms::CommandButton* Command42; // "Get text from clipboard"
    forms::CommandButton* Command1;  // "Clear"
    forms::CommandButton* Command43; // "Copy text to clipboard"

    // The small states of the timer.
    QString TimerModeName = QStringLiteral("Countdown");  // or "Alarm Clock"
    QString TimerRunFlag;                                  // "run" while active
    QString TimerStartHours, TimerStartMinutes, TimerStartSeconds;

    // Starts a stopped timer, stops a running one.
    void Command45_Click();
    // One tick: the change of the time text.
    void TimerTick();
    // Countdown mode chosen (also by the message window's "Show again").
    void Option1_Click();
    void Option2_Click();

    // The text of an expired countdown without a message: "2 minutes have passed!".
    static QString ExpiredCountdownText(double hours, double minutes, double seconds);

private:
    void StopTimer();
    void ApplyQuarterRule(double hour, double minute);
    void ShowTimerMessage(const QString& message);
    int SecondsSinceLastTick(const QDateTime& now);
    bool CountdownStep();  // true when the countdown has run out
    void TouchTimeField(forms::LineTextBox* field);
    void StopIfRunning();
    void TimeField_KeyPress(forms::LineTextBox* field, int& keyAscii);
    void Text16_LostFocus();
    void MinutesOrSeconds_LostFocus(forms::LineTextBox* field);
    void Command46_Click();
    void Command1_Click();
    void Command42_Click();
    void Command43_Click();
    void Text13_Change();

    shell::frmTray* m_tray;
    QDateTime m_lastTick;
};

}  // namespace tools
