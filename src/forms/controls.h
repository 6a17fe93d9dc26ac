#pragma once
// Buttons, labels, lines and timers with the events the program's handlers use.
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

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
class Timer : public QObject {
    Q_OBJECT
public:
    Timer(int intervalMs, QObject* parent = nullptr);
    bool Enabled() const { return m_timer.isActive(); }
    void SetEnabled(bool on);
    int Interval() const { return m_timer.interval(); }

signals:
    void Tick();

private:
    QTimer m_timer;
};

}  // namespace forms
