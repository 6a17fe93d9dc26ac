#pragma once
// Buttons, labels, lines and timers with the events the program's handlers use, and the tab
// control's row of tabs.
#include <QElapsedTimer>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <functional>

class QTabWidget;

namespace forms {

class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(const QString& caption, QWidget* parent = nullptr);

signals:
    void Click();
    void GotFocus();
    void LostFocus();

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
};

// Writing the caption raises Change at once when the caption changes. A left click raises Click.
class Label : public QLabel {
    Q_OBJECT
public:
    explicit Label(QWidget* parent = nullptr);
    // A label with its caption.
    explicit Label(const QString& caption, QWidget* parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString& caption);

signals:
    void Change();
    void Click();
    void DblClick();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    bool m_pressed = false;  // the left button went down over the label
};

// A short line: 2 pixels wide, vertical or horizontal.
class Line : public QFrame {
    Q_OBJECT
public:
    Line(Qt::Orientation orientation, QWidget* parent = nullptr);
};

// A timer that is switched on and off; switching it on starts a new interval.
// While it is on, a tick with nothing to do may let it sleep: after each tick it asks `keepAwake`, and when that
// says no (and nothing woke it during the tick) it stops ticking until it is woken. Waking a sleeping timer ticks
// at once when a whole interval has passed since the last tick, else when it has, and the timer keeps its rhythm
// from there. Switching it on again, user input (WakeOnInput) and showing a widget (WakeOnShow) wake it that way.
// Wake() does too, and on an awake timer the first Wake() after a quiet spell (no Wake() for an interval) ticks
// at once and starts the rhythm anew; later ones wait for the rhythm, so ticks stay an interval apart but for
// that first one. Enabled() is true while it sleeps.
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(int intervalMs, QObject* parent = nullptr);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    int Interval() const { return m_interval; }

    // Lets ticks put the timer to sleep whenever `keepAwake` is false after them.
    void SleepWhenIdle(std::function<bool()> keepAwake);
    // Wakes it at any user input (a key, a mouse button or wheel) in the program.
    void WakeOnInput();
    // Wakes it when `widget` is shown, ticking before the widget is painted.
    void WakeOnShow(QWidget* widget);
    bool Asleep() const { return m_enabled && !m_timer.isActive(); }

public slots:
    void Wake();
    // A sleeping timer ticks again, in its rhythm (as on user input); one switched off stays off.
    void Resume();

signals:
    void Tick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Timeout();

    QTimer m_timer;
    int m_interval;
    bool m_enabled = false;
    int m_ticking = 0;  // ticks under way (one inside another while a handler's box is open)
    bool m_wokenInTick = false;
    QElapsedTimer m_sinceTick;  // since the last tick, or since it was switched on
    QElapsedTimer m_sinceWake;  // since the last Wake()
    std::function<bool()> m_keepAwake;
    QWidget* m_showWatched = nullptr;
};

// Gives the tabs of `tabs` half the style's space at their sides, so that a row of tabs with
// pictures is as wide as the same tabs without them.
void NarrowTabs(QTabWidget* tabs);

}  // namespace forms
