#pragma once
// The user's locks and held modifiers, set aside while the key sender types and given back afterwards, so a
// script types what it holds with Caps Lock on, another layout group locked, or Shift held by the user.
//
// Locks (Caps Lock, Num Lock, a locked group) and latches are cleared through XKB and set again at the end, with
// the script's own lock keys ({CAPSLOCK}) toggling on top. A modifier key the user holds is let go with an XTest
// key-up before the next key press of the sender's, and pressed again at the end when the user still holds it: the
// user's own presses and releases are told from the sender's by the keyboard's raw events (XInput 2) on a
// connection of this class's own. Without XInput 2 nothing is pressed again, so no modifier is ever left held.
#include <X11/Xlib.h>
#include <map>
#include <set>

namespace platform {

class UserModifiers {
public:
    // Sets aside what is in force now.
    explicit UserModifiers(Display* d);
    // Gives back the locks, and presses again the modifiers the user holds still.
    ~UserModifiers();
    UserModifiers(const UserModifiers&) = delete;
    UserModifiers& operator=(const UserModifiers&) = delete;

    // One key event of the sender's own, sent through XTest, and the sender's keys down.
    void Fake(KeyCode kc, bool down);
    const std::set<KeyCode>& Down() const { return m_own; }
    // Before each key press of the sender's: sets aside what the user has pressed or locked since, and holds
    // every other client off (a server grab) until Resume(), so nothing of theirs comes between this and the key.
    void SetAside();
    void Resume();
    // After a lock key of the sender's: the locks it leaves are the script's, kept until the end.
    void TakeLocks();

private:
    unsigned OwnMods() const;
    void ReadUserKeys();
    void Watch();

    Display* m_d;
    Display* m_watch = nullptr;  // raw key events of every keyboard
    int m_xinput = -1;           // the XInput extension's opcode there
    std::map<KeyCode, unsigned> m_modifierKeys;  // keycode: its modifier bits
    std::set<KeyCode> m_own;                     // the sender's keys down
    std::map<KeyCode, int> m_ownPending[2];      // the sender's releases [0] and presses [1] not yet seen raw
    std::set<KeyCode> m_userHeld;                // modifier keys the user holds, let go by this class
    unsigned m_locked = 0, m_latched = 0;        // the user's, when the sending began
    int m_group = 0;
    unsigned m_scriptLocks = 0;                  // what the script's own lock keys have locked
};

}  // namespace platform
