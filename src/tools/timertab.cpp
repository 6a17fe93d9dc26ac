#include "tools/timertab.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "forms/controls.h"
#include "forms/textbox.h"
#include "lists/entrytext.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "shell/frmtray.h"
#include "shell/readnumber.h"
#include "shell/settings.h"
#include "tools/datetime.h"
#include "tools/frmmessage.h"

namespace tools {

using shell::NumberText;
using shell::ReadNumber;

namespace {
const QString kRun = QStringLiteral("run");
const QString kCountdown = QStringLiteral("Countdown");
const QString kAlarmClock = QStringLiteral("Alarm Clock");
constexpr int MessageTypedMax = 512;
// A tick whose wall-clock second lies this many seconds or fewer after the previous tick's counts
// every second in between: a clock event held up by a busy machine loses no second of a countdown.
// A larger step, or one backwards, is a change of the system time or a resume: it counts as one.
constexpr qint64 CatchUpSecondsMax = 10;

// The number in a time field. One beyond the range of a double counts as very large (or very
// small with a minus sign), so the clamps hold it.
double Value(const QString& text) {
    bool ok = true;
    const double v = ReadNumber(text, &ok);
    if (ok) return v;
    const QString t = text.trimmed();
    return t.startsWith(QLatin1Char('-')) ? -std::numeric_limits<double>::max() : std::numeric_limits<double>::max();
}
double Value(const forms::LineTextBox* field) { return Value(field->Text()); }

forms::LineTextBox* MakeTimeField(QWidget* parent, const QString& name) {
    auto* field = new forms::LineTextBox(parent);
    QFont f = field->font();
    f.setPointSize(16);
    field->setFont(f);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setAccessibleName(name);
    field->setText(QStringLiteral("0"));
    field->setMaximumWidth(48);
    return field;
}
}  // namespace

TimerTab::TimerTab(shell::frmTray* tray)
    : QWidget(tray),
      dateTime(new DateTimeDisplay(tray, this)),
      Option1(new QRadioButton(QStringLiteral("Countdown mode"), this)),
      Option2(new QRadioButton(QStringLiteral("Alarm clock mode"), this)),
      Text16(MakeTimeField(this, QStringLiteral("Hours"))),
      Text17(MakeTimeField(this, QStringLiteral("Minutes"))),
      Text14(MakeTimeField(this, QStringLiteral("Seconds"))),
      Label3(new forms::Label(this)),
      Label4(new forms::Label(this)),
      Label6(new forms::Label(this)),
      Command45(new forms::CommandButton(QStringLiteral("Activate Countdown"), this)),
      Command46(new forms::CommandButton(QStringLiteral("Reset Countdown to starting value"), this)),
      Text13(new forms::TextBox(this)),
      Command42(new forms::CommandButton(QStringLiteral("Get text from clipboard"), this)),
      Command1(new forms::CommandButton(QStringLiteral("Clear"), this)),
      Command43(new forms::CommandButton(QStringLiteral("Copy text to clipboard"), this)),
      m_tray(tray) {
    Option1->setChecked(true);
    Label3->setText(QStringLiteral("h"));
    Label4->setText(QStringLiteral("m"));
    Label6->setText(QStringLiteral("s"));
    for (forms::Label* l : {Label3, Label4, Label6}) {
        QFont f = l->font();
        f.setPointSize(14);
        l->setFont(f);
        l->setMinimumWidth(18);
    }
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label6->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont large = Command45->font();
    large.setPointSize(12);
    Command45->setFont(large);
    Command45->setToolTip(QStringLiteral("Activate the Countdown"));
    QFont smallBold = Command46->font();
    smallBold.setPointSizeF(7.5);
    smallBold.setBold(true);
    Command46->setFont(smallBold);
    Command46->setToolTip(QStringLiteral("Reset the Timer to the last starting value"));
    Command46->setEnabled(false);
    Text13->SetMaxLength(MessageTypedMax);
    Text13->setAccessibleName(QStringLiteral("Message"));
    QTextOption centred = Text13->document()->defaultTextOption();
    centred.setAlignment(Qt::AlignHCenter);
    Text13->document()->setDefaultTextOption(centred);
    Command42->setToolTip(QStringLiteral("Use the current clipboard entry as message text"));
    Command1->setToolTip(QStringLiteral("Clear message text field"));
    Command43->setToolTip(QStringLiteral("Use the current message text as clipboard entry"));
    for (forms::CommandButton* b : {Command42, Command1, Command43}) {
        QFont f = b->font();
        f.setPointSizeF(7.5);
        b->setFont(f);
    }

    auto* settings = new QGroupBox(QStringLiteral("Timer settings"), this);
    auto* modes = new QHBoxLayout;
    modes->addWidget(Option1);
    modes->addWidget(Option2);
    auto* fields = new QHBoxLayout;
    fields->addStretch(1);
    fields->addWidget(Text16);
    fields->addWidget(Label3);
    fields->addWidget(Text17);
    fields->addWidget(Label4);
    fields->addWidget(Text14);
    fields->addWidget(Label6);
    fields->addStretch(1);
    auto* settingsLayout = new QVBoxLayout(settings);
    settingsLayout->setContentsMargins(4, 2, 4, 4);
    settingsLayout->setSpacing(3);
    settingsLayout->addLayout(modes);
    settingsLayout->addLayout(fields);
    settingsLayout->addWidget(Command45);
    settingsLayout->addWidget(Command46);

    auto* message = new QGroupBox(QStringLiteral("Message"), this);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(Command42, 3);
    buttons->addWidget(Command1, 1);
    buttons->addWidget(Command43, 3);
    auto* messageLayout = new QVBoxLayout(message);
    messageLayout->setContentsMargins(4, 2, 4, 4);
    messageLayout->setSpacing(3);
    messageLayout->addWidget(Text13, 1);
    messageLayout->addLayout(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(3);
    layout->addWidget(dateTime);
    layout->addWidget(settings);
    layout->addWidget(message, 1);

    connect(dateTime->Label5, &forms::Label::Change, this, &TimerTab::TimerTick);
    connect(Option1, &QRadioButton::toggled, this, [this](bool on) { if (on) Option1_Click(); });
    connect(Option2, &QRadioButton::toggled, this, [this](bool on) { if (on) Option2_Click(); });
    connect(Command45, &forms::CommandButton::Click, this, &TimerTab::Command45_Click);
    connect(Command46, &forms::CommandButton::Click, this, &TimerTab::Command46_Click);
    connect(Command1, &forms::CommandButton::Click, this, &TimerTab::Command1_Click);
    connect(Command42, &forms::CommandButton::Click, this, &TimerTab::Command42_Click);
    connect(Command43, &forms::CommandButton::Click, this, &TimerTab::Command43_Click);
    for (forms::LineTextBox* field : {Text16, Text17, Text14}) {
        connect(field, &forms::LineTextBox::Click, this, [this, field] { TouchTimeField(field); });
        connect(field, &forms::LineTextBox::GotFocus, this, [this, field] { TouchTimeField(field); });
        connect(field, &forms::LineTextBox::KeyPress, this,
                [this, field](int& keyAscii) { TimeField_KeyPress(field, keyAscii); });
    }
    connect(Text16, &forms::LineTextBox::LostFocus, this, &TimerTab::Text16_LostFocus);
    connect(Text17, &forms::LineTextBox::LostFocus, this, [this] { MinutesOrSeconds_LostFocus(Text17); });
    connect(Text14, &forms::LineTextBox::LostFocus, this, [this] { MinutesOrSeconds_LostFocus(Text14); });
    connect(Text13, &forms::TextBox::Click, this, &TimerTab::StopIfRunning);
    connect(Text13, &forms::TextBox::Change, this, &TimerTab::Text13_Change);
}

void TimerTab::StopTimer() {
    TimerRunFlag.clear();
    Command45->setText(QStringLiteral("Activate ") + TimerModeName);
    Command45->setToolTip(QStringLiteral("Activate the ") + TimerModeName);
    if (TimerModeName == kAlarmClock) {
        Label3->SetCaption(QStringLiteral(":"));
        Label4->SetCaption(QStringLiteral(":"));
    }
}

void TimerTab::StopIfRunning() {
    if (TimerRunFlag == kRun) StopTimer();
}

void TimerTab::Option1_Click() {
    TimerRunFlag.clear();
    Command45->setText(QStringLiteral("Activate Countdown"));
    Command46->setText(QStringLiteral("Reset Countdown to starting value"));
    Command46->setEnabled(false);
    Command45->setToolTip(QStringLiteral("Activate the Countdown"));
    Command46->setToolTip(QStringLiteral("Reset the Countdown to the last starting value"));
    TimerModeName = kCountdown;
    Label3->SetCaption(QStringLiteral("h"));
    Label4->SetCaption(QStringLiteral("m"));
    Label6->SetCaption(QStringLiteral("s"));
    Label3->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (forms::LineTextBox* field : {Text16, Text17, Text14}) field->SetText(QStringLiteral("0"));
    TimerStartHours = TimerStartMinutes = TimerStartSeconds = QStringLiteral("0");
}

void TimerTab::Option2_Click() {
    TimerRunFlag.clear();
    Command45->setText(QStringLiteral("Activate Alarm Clock"));
    Command46->setEnabled(true);
    Command46->setText(QStringLiteral("Set Alarm Clock to next full quarter"));
    Command45->setToolTip(QStringLiteral("Activate the Alarm Clock"));
    Command46->setToolTip(QStringLiteral("Set the Alarm Clock to the next full quarter hour (from now on)"));
    TimerModeName = kAlarmClock;
    const QTime now = platform::CurrentDateTime().time();
    ApplyQuarterRule(now.hour(), now.minute());
    Label3->SetCaption(QStringLiteral(":"));
    Label4->SetCaption(QStringLiteral(":"));
    Label6->SetCaption(QString());
    Label3->setAlignment(Qt::AlignCenter);
    Label4->setAlignment(Qt::AlignCenter);
}

void TimerTab::ApplyQuarterRule(double hour, double minute) {
    QString minutes;
    if (minute < 15) {
        minutes = QStringLiteral("15");
    } else if (minute < 30) {
        minutes = QStringLiteral("30");
    } else if (minute < 45) {
        minutes = QStringLiteral("45");
    } else {
        minutes = QStringLiteral("00");
        hour += 1;
        if (hour > 23) hour = 0;
    }
    Text16->SetText(NumberText(hour));
    Text17->SetText(minutes);
    Text14->SetText(QStringLiteral("00"));
    for (forms::LineTextBox* field : {Text17, Text14})
        if (Value(field) < 10) field->SetText(QStringLiteral("0") + NumberText(Value(field)));
}

void TimerTab::Command45_Click() {
    if (TimerRunFlag.isEmpty()) {
        TimerRunFlag = kRun;
        Command45->setText(QStringLiteral("Stop ") + TimerModeName);
        Command45->setToolTip(QStringLiteral("Deactivate the ") + TimerModeName);
        const QString zero = QStringLiteral("0"), fiftyNine = QStringLiteral("59");
        if (Value(Text14) < 0) Text14->SetText(zero);
        if (Value(Text17) < 0) Text17->SetText(zero);
        if (Value(Text16) < 0) Text16->SetText(zero);
        if (Value(Text14) > 59) Text14->SetText(fiftyNine);
        if (Value(Text17) > 59) Text17->SetText(fiftyNine);
        if (Value(Text16) > 99) Text16->SetText(QStringLiteral("99"));
        if (TimerModeName == kAlarmClock && Value(Text16) > 23) Text16->SetText(QStringLiteral("23"));
        TimerStartHours = Text16->Text();
        TimerStartMinutes = Text17->Text();
        TimerStartSeconds = Text14->Text();
        Command46->setEnabled(true);
        m_tray->Timer2->Resume();  // the clock counts while the timer runs
    } else {
        StopTimer();
        Command46->setEnabled(true);
    }
}

void TimerTab::Command46_Click() {
    StopIfRunning();
    if (TimerModeName == kCountdown) {
        Text16->SetText(TimerStartHours);
        Text17->SetText(TimerStartMinutes);
        Text14->SetText(TimerStartSeconds);
    } else {
        ApplyQuarterRule(Value(Text16), Value(Text17));
        Label3->SetCaption(QStringLiteral(":"));
        Label4->SetCaption(QStringLiteral(":"));
    }
}

void TimerTab::TouchTimeField(forms::LineTextBox* field) {
    field->SetText(QString());
    StopIfRunning();
}

void TimerTab::TimeField_KeyPress(forms::LineTextBox* field, int& keyAscii) {
    if (keyAscii == 8) return;
    if (field->Text().size() >= 2 || keyAscii < '0' || keyAscii > '9') keyAscii = 0;
}

void TimerTab::Text16_LostFocus() {
    if (Value(Text16) < 0) Text16->SetText(QStringLiteral("0"));
    if (Value(Text16) > 59) Text16->SetText(QStringLiteral("59"));
    if (Text16->Text().isEmpty()) Text16->SetText(QStringLiteral("0"));
    if (Value(Text16) < 10) Text16->SetText(NumberText(Value(Text16)));
}

void TimerTab::MinutesOrSeconds_LostFocus(forms::LineTextBox* field) {
    if (Value(field) < 0) field->SetText(QStringLiteral("0"));
    if (Value(field) > 59) field->SetText(QStringLiteral("59"));
    const bool alarm = TimerModeName == kAlarmClock;
    if (field->Text().isEmpty()) field->SetText(alarm ? QStringLiteral("00") : QStringLiteral("0"));
    if (Value(field) < 10) field->SetText((alarm ? QStringLiteral("0") : QString()) + NumberText(Value(field)));
}

void TimerTab::Command1_Click() {
    Text13->SetText(QString());
    StopIfRunning();
}

void TimerTab::Command42_Click() {
    StopIfRunning();
    Text13->SetText(lists::CutEntryText(platform::Clipboard::Instance().GetText()));
}

void TimerTab::Command43_Click() {
    StopIfRunning();
    platform::Clipboard& clipboard = platform::Clipboard::Instance();
    clipboard.Clear();
    clipboard.SetText(Text13->Text());
}

void TimerTab::Text13_Change() { shell::WriteSetting(QStringLiteral("MessageEntry"), QStringLiteral("MessageEntry"), Text13->Text()); }

int TimerTab::SecondsSinceLastTick(const QDateTime& now) {
    const QDateTime last = std::exchange(m_lastTick, now);
    if (!last.isValid()) return 1;
    const qint64 k = now.toSecsSinceEpoch() - last.toSecsSinceEpoch();
    return k >= 1 && k <= CatchUpSecondsMax ? int(k) : 1;
}

bool TimerTab::CountdownStep() {
    Text14->SetText(NumberText(Value(Text14) - 1));
    if (Value(Text14) < 0) {
        Text14->SetText(QStringLiteral("59"));
        Text17->SetText(NumberText(Value(Text17) - 1));
        if (Value(Text17) < 0) {
            Text17->SetText(QStringLiteral("59"));
            Text16->SetText(NumberText(Value(Text16) - 1));
        }
    }
    return Value(Text16) < 0;
}

void TimerTab::TimerTick() {
    const QDateTime now = platform::CurrentDateTime();
    const int seconds = SecondsSinceLastTick(now);
    if (TimerRunFlag != kRun) return;
    if (TimerModeName == kAlarmClock) {
        Label3->SetCaption(QStringLiteral(":"));
        Label4->SetCaption(QStringLiteral(":"));
        const QTime t = now.time();
        const double alarmSecond = Value(Text14);
        if (t.hour() == Value(Text16) && t.minute() == Value(Text17) &&
            (t.second() == alarmSecond || t.second() - 1 == alarmSecond)) {
            StopTimer();
            ShowTimerMessage(Text13->Text().isEmpty() ? QStringLiteral("The requested time has been reached!")
                                                      : Text13->Text());
        }
        return;
    }
    for (int i = 0; i < seconds; ++i) {
        if (!CountdownStep()) continue;
        StopTimer();
        for (forms::LineTextBox* field : {Text16, Text17, Text14}) field->SetText(QStringLiteral("0"));
        ShowTimerMessage(Text13->Text().isEmpty() ? ExpiredCountdownText(ReadNumber(TimerStartHours),
                                                                          ReadNumber(TimerStartMinutes),
                                                                          ReadNumber(TimerStartSeconds))
                                                  : Text13->Text());
        Text16->SetText(TimerStartHours);
        Text17->SetText(TimerStartMinutes);
        Text14->SetText(TimerStartSeconds);
        return;
    }
}

QString TimerTab::ExpiredCountdownText(double hours, double minutes, double seconds) {
    QString text;
    if (hours > 0) text += NumberText(hours) + QStringLiteral(" hours ");
    if (minutes > 0) text += NumberText(minutes) + QStringLiteral(" minutes ");
    if (seconds > 0 || (hours == 0 && minutes == 0)) text += NumberText(seconds) + QStringLiteral(" seconds ");
    return text + QStringLiteral("have passed!");
}

void TimerTab::ShowTimerMessage(const QString& message) { frmMessage::ShowTimerMessage(message, dateTime->Label5->Caption()); }

}  // namespace tools
