#include "forms/controls.h"

#include <QMouseEvent>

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

Timer::Timer(int intervalMs, QObject* parent) : QObject(parent) {
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &Timer::Tick);
}

void Timer::SetEnabled(bool on) {
    if (on == m_timer.isActive()) return;
    if (on) m_timer.start();
    else m_timer.stop();
}

}  // namespace forms
