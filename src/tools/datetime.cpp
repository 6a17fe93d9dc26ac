#include "tools/datetime.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QTabWidget>

#include "forms/controls.h"
#include "platform/clipboard.h"
#include "platform/clock.h"
#include "shell/frmtray.h"
#include "shell/settings.h"
#include "tools/timertab.h"

namespace tools {

namespace {
forms::Label* MakeClockLabel(QWidget* parent) {
    auto* label = new forms::Label(parent);
    QFont f = label->font();
    f.setPointSize(18);
    label->setFont(f);
    label->setAlignment(Qt::AlignCenter);
    label->setAttribute(Qt::WA_TranslucentBackground);
    return label;
}

// The locale's long time format without its time-zone name: the time of day alone, as on the clock
// of the task bar.
QString LongTimeFormat() {
    const QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    QString out;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == QLatin1Char('\'')) quoted = !quoted;
        if (!quoted && c == QLatin1Char('t')) continue;
        out += c;
    }
    return out.simplified();
}
}  // namespace

DateTimeDisplay::DateTimeDisplay(shell::frmTray* tray, QWidget* parent)
    : QGroupBox(QStringLiteral("Current date and time"), parent),
      Label8(MakeClockLabel(this)),
      Label5(MakeClockLabel(this)),
      Timer2(new forms::Timer(250, this)),
      m_tray(tray) {
    tray->Timer2 = Timer2;
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(Label8, 1);
    layout->addWidget(Label5, 1);
    connect(Timer2, &forms::Timer::Tick, this, &DateTimeDisplay::Timer2_Timer);
    connect(Label8, &forms::Label::Click, this, &DateTimeDisplay::Label8_Click);
    connect(Label5, &forms::Label::Click, this, &DateTimeDisplay::Label5_Click);
    // The clock sleeps while nobody sees it and no countdown or alarm runs.
    Timer2->SleepWhenIdle([this] {
        return isVisible() || (m_tray->timerTab && m_tray->timerTab->TimerRunFlag == QLatin1String("run"));
    });
    Timer2->WakeOnShow(this);
    Timer2->WakeOnInput();
    Timer2->SetEnabled(true);
}

QString DateTimeDisplay::NextBlinkCaption(const QString& caption) {
    if (caption == QLatin1String(":")) return QStringLiteral(" : ");
    if (caption == QLatin1String(" : ")) return QStringLiteral(" ");
    if (caption == QLatin1String(" ")) return QString();
    if (caption.isEmpty()) return QStringLiteral(":");
    return caption;
}

QString DateTimeDisplay::TimeText(const QTime& time) {
    static const QString format = LongTimeFormat();
    return QLocale::system().toString(time, format);
}

QString DateTimeDisplay::DateText(const QDate& date) { return QLocale::system().toString(date, QLocale::ShortFormat); }

void DateTimeDisplay::Timer2_Timer() {
    TimerTab* timer = m_tray->timerTab;
    if (timer && timer->TimerRunFlag == QLatin1String("run") && timer->TimerModeName == QLatin1String("Alarm Clock")) {
        const QString next = NextBlinkCaption(timer->Label3->Caption());
        timer->Label3->SetCaption(next);
        timer->Label4->SetCaption(next);
    }
    const QDateTime now = platform::CurrentDateTime();
    Label5->SetCaption(TimeText(now.time()));
    Label8->SetCaption(DateText(now.date()));
}

void DateTimeDisplay::CopyToClipboard(const QString& text) {
    m_tray->WithoutPoll([&] {
        platform::Clipboard& clipboard = platform::Clipboard::Instance();
        clipboard.Clear();
        clipboard.SetText(text);
        m_tray->SSTab1->setCurrentIndex(0);
        m_tray->MinimizeIfAsked();
    });
}

void DateTimeDisplay::Label8_Click() { CopyToClipboard(Label8->Caption()); }

void DateTimeDisplay::Label5_Click() { CopyToClipboard(Label8->Caption() + QLatin1Char(' ') + Label5->Caption()); }

}  // namespace tools
