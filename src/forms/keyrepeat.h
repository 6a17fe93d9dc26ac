#pragma once
// A held key repeats only into the window where it went down. A key that was already down when one of the
// program's windows got the keyboard (held in another program, or left down in the X server by a tool that
// pressed it and sent its release elsewhere) would otherwise go on acting in every window that comes up:
// a held Esc closed each of them, and the tray menu, the moment it appeared.
#include <QHash>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWindow;

namespace forms {

class KeyRepeatGuard : public QObject {
public:
    // Puts a guard on the whole application (once).
    static void Install();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        QPointer<QWindow> downIn;  // the window that got the key's last fresh press
        bool released = false;     // a release came after it, at releasedAt
        quint64 releasedAt = 0;
    };
    QHash<quint32, Key> m_keys;
};

}  // namespace forms
