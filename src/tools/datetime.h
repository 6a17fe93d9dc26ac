#pragma once
// The frame "Current date and time" on the Timer tab: the date (Label8) and the time of day (Label5)
// in the user's formats, rewritten by the main window's 250 ms clock Timer2. Every change of the
// time text is the timer's tick; a click copies the date, or date and time, to the clipboard.
#include <QGroupBox>

namespace forms { class Label; class Timer; }
namespace shell { class frmTray; }

namespace tools {

class DateTimeDisplay : public QGroupBox {
    Q_OBJECT
public:
    explicit DateTimeDisplay(shell::frmTray* tray, QWidget* parent);

    forms::Label* Label8;  // the date
    forms::Label* Label5;  // the time; its Change is the timer's tick
    forms::Timer* Timer2;  // 250 ms, running from start to exit

    // The next caption of the alarm clock's blinking separators (":" -> " : " -> " " -> "" -> ":");
    // any other caption stays.
    static QString NextBlinkCaption(const QString& caption);
    // The time of day in the user's long time format (without a time-zone name) and the date in the
    // short date format.
    static QString TimeText(const QTime& time);
    static QString DateText(const QDate& date);

    void Timer2_Timer();

private:
    void Label8_Click();
    void Label5_Click();
    void CopyToClipboard(const QString& text);

    shell::frmTray* m_tray;
};

}  // namespace tools
