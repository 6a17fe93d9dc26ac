#include "forms/updown.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace forms {

namespace {
QToolButton* Arrow(Qt::ArrowType type, const QString& name, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setArrowType(type);
    b->setFocusPolicy(Qt::NoFocus);
    b->setAutoRepeat(true);
    b->setAccessibleName(name);
    b->setToolTip(QString());
    b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    return b;
}
}  // namespace

UpDown::UpDown(const QString& upName, const QString& downName, QWidget* parent)
    : QWidget(parent), m_up(Arrow(Qt::UpArrow, upName, this)), m_down(Arrow(Qt::DownArrow, downName, this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_up);
    layout->addWidget(m_down);
    setFixedWidth(18);
    connect(m_up, &QToolButton::clicked, this, &UpDown::UpClick);
    connect(m_down, &QToolButton::clicked, this, &UpDown::DownClick);
}

}  // namespace forms
