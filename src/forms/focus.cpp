#include "forms/focus.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace forms {

void SetFocusLater(QWidget* control) {
    QPointer<QWidget> target(control);
    QTimer::singleShot(0, control, [target] {
        if (target && target->isVisible() && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace forms
