#include "forms/keyrepeat.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWindow>

namespace forms {

namespace {
// The X key code names the key whatever the modifiers make of it; an event without one goes by its key.
quint32 KeyOf(const QKeyEvent* e) {
    return e->nativeScanCode() ? e->nativeScanCode() : quint32(e->key()) | 0x80000000u;
}
}  // namespace

void KeyRepeatGuard::Install() {
    static KeyRepeatGuard* guard = nullptr;
    if (guard || !QCoreApplication::instance()) return;
    guard = new KeyRepeatGuard;
    guard->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(guard);
}

bool KeyRepeatGuard::eventFilter(QObject* watched, QEvent* event) {
    // Key events reach a window before its widgets: the window is where they are judged.
    auto* window = qobject_cast<QWindow*>(watched);
    if (!window) return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusOut) {
        // A key that goes on being held after its window lost the keyboard belongs to no window any more.
        for (Key& key : m_keys)
            if (key.downIn == window) key.downIn = nullptr;
        return false;
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::ShortcutOverride) return false;

    const auto* e = static_cast<QKeyEvent*>(event);
    Key& key = m_keys[KeyOf(e)];
    // A held key repeats as a release and a press of the same moment. The toolkit marks them, but not always
    // the first pair that reaches a window which has just got the keyboard: the same moment tells it too.
    const bool repeat = e->isAutoRepeat() || (key.released && e->timestamp() == key.releasedAt);
    if (type == QEvent::KeyRelease) {
        key.released = true;
        key.releasedAt = e->timestamp();
    }
    if (!repeat) {
        if (type == QEvent::KeyPress) key = Key{window};
        return false;
    }
    if (key.downIn == window) return false;
    if (type == QEvent::ShortcutOverride) event->accept();  // taken here: it is no shortcut either
    return true;
}

}  // namespace forms
