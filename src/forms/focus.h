#pragma once
#include <QFocusEvent>

class QWidget;

namespace forms {
// A focus move requested by a handler takes effect after the handler has returned, with the
// LostFocus and GotFocus it raises.
void SetFocusLater(QWidget* control);

// Focus changes that count as GotFocus/LostFocus: moves inside the window, not the window
// itself being activated or left, nor a popup menu taking the keyboard for a moment.
inline bool IsControlFocusChange(const QFocusEvent* e) {
    return e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason;
}
}  // namespace forms
