#include "forms/clicklabel.h"

#include <QMouseEvent>

namespace forms {

ClickLabel::ClickLabel(const QString& caption, QWidget* parent) : Label(parent) {
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
}

void ClickLabel::mousePressEvent(QMouseEvent* e) {
    m_pressed = e->button() == Qt::LeftButton;
    e->accept();
}

void ClickLabel::mouseReleaseEvent(QMouseEvent* e) {
    const bool click = m_pressed && e->button() == Qt::LeftButton && rect().contains(e->position().toPoint());
    m_pressed = false;
    e->accept();
    if (click) emit Click();
}

}  // namespace forms
