#include "forms/controls.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>

#include "forms/focus.h"

namespace forms {

CommandButton::CommandButton(const QString& caption, QWidget* parent) : QPushButton(caption, parent) {
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::focusInEvent(QFocusEvent* e) {
    QPushButton::focusInEvent(e);
    if (IsControlFocusChange(e)) emit GotFocus();
}

void CommandButton::focusOutEvent(QFocusEvent* e) {
    QPushButton::focusOutEvent(e);
    if (IsControlFocusChange(e)) emit LostFocus();
}

Label::Label(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

void Label::SetCaption(const QString& caption) {
    if (caption == text()) return;
    setText(caption);
    emit Change();
}

Label::Label(const QString& caption, QWidget* parent) : Label(parent) { setText(caption); }

// A click is a press and a release of the left button over the label; like every label it takes
// no focus, so a click leaves the focus where it was.
void Label::mousePressEvent(QMouseEvent* e) {
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();  // so the release comes here too
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click) emit Click();
}

void Label::mouseDoubleClickEvent(QMouseEvent* e) {
    QLabel::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) emit DblClick();
}

Line::Line(Qt::Orientation orientation, QWidget* parent) : QFrame(parent) {
    setFrameShape(orientation == Qt::Vertical ? QFrame::VLine : QFrame::HLine);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
}

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent), m_interval(intervalMs) {
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Timeout);
}

void Timer::SetEnabled(bool on) {
    if (on == m_enabled) {
        if (on && !m_timer.isActive()) Resume();  // on already: only a sleeping timer wakes
        return;
    }
    m_enabled = on;
    if (on) {
        m_timer.start(m_interval);
        m_sinceTick.start();
        if (m_ticking > 0) m_wokenInTick = true;
    } else {
        m_timer.stop();
    }
}

void Timer::SleepWhenIdle(std::function<bool()> keepAwake) { m_keepAwake = std::move(keepAwake); }

void Timer::WakeOnInput() { QCoreApplication::instance()->installEventFilter(this); }

void Timer::WakeOnShow(QWidget* widget) {
    m_showWatched = widget;
    widget->installEventFilter(this);
}

void Timer::Resume() {
    if (!m_enabled) return;
    if (m_ticking > 0) m_wokenInTick = true;
    if (m_timer.isActive()) return;
    const qint64 since = m_sinceTick.isValid() ? m_sinceTick.elapsed() : m_interval;
    m_timer.start(int(std::clamp<qint64>(m_interval - since, 0, m_interval)));
}

void Timer::Wake() {
    if (!m_enabled) return;
    const bool quiet = !m_sinceWake.isValid() || m_sinceWake.elapsed() >= m_interval;
    m_sinceWake.start();
    if (m_ticking > 0 || !m_timer.isActive() || !quiet) {
        Resume();
        return;
    }
    // Awake, and the first wake after a quiet spell: its tick need not wait for the rhythm.
    if (m_timer.remainingTime() > 0) m_timer.start(0);
}

void Timer::Timeout() {
    if (m_timer.interval() != m_interval) m_timer.start(m_interval);  // an early tick: the rhythm starts from it
    m_sinceTick.start();
    if (m_ticking == 0) m_wokenInTick = false;
    ++m_ticking;  // a box the handler opens lets further ticks run inside this one
    emit Tick();
    if (--m_ticking > 0) return;
    if (m_enabled && m_timer.isActive() && m_keepAwake && !m_wokenInTick && !m_keepAwake()) m_timer.stop();
}

bool Timer::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        // Before the first paint, so that what the tick writes is what shows.
        if (watched == m_showWatched && Asleep()) {
            m_timer.start(m_interval);
            Timeout();
        }
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
        if (Asleep()) Resume();
        break;
    default:
        break;
    }
    return false;
}

namespace {
// The program's style with half the side space of a tab.
class NarrowTabStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};
}  // namespace

void NarrowTabs(QTabWidget* tabs) {
    auto* style = new NarrowTabStyle;
    style->setParent(tabs->tabBar());
    tabs->tabBar()->setStyle(style);
}

}  // namespace forms
