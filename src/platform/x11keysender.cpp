#include "platform/x11keysender.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>
#include <QWindow>
#include <algorithm>
#include <map>
#include <set>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/display.h"
#include "platform/x11usermodifiers.h"

namespace platform {

namespace {

constexpr int FocusWaitMs = 1000;   // the longest wait for this program to let go of the focus
constexpr int FocusSettleMs = 40;   // the focus must stay put this long before the first key
constexpr int MappingWaitMs = 40;   // for clients to take a keymap change before the keys typed with it
constexpr int DrainWaitMs = 100;    // for clients to read the keys typed with spare keycodes before they change
constexpr int EventsPerSync = 48;   // the display catches up and the focus is checked this often

int g_xErrors = 0;
int CountError(Display*, XErrorEvent*) {
    ++g_xErrors;
    return 0;
}

// Counts X errors instead of ending the program, for as long as it lives.
class ErrorTrap {
public:
    explicit ErrorTrap(Display* d) : m_d(d) {
        XSync(m_d, False);
        g_xErrors = 0;
        m_old = XSetErrorHandler(CountError);
    }
    ~ErrorTrap() {
        XSync(m_d, False);
        XSetErrorHandler(m_old);
    }
private:
    Display* m_d;
    XErrorHandler m_old;
};

void SleepMs(int ms) { QThread::msleep(ulong(ms)); }

KeySym SymOf(NamedKey k) {
    switch (k) {
    case NamedKey::Shift: return XK_Shift_L;
    case NamedKey::Control: return XK_Control_L;
    case NamedKey::Alt: return XK_Alt_L;
    case NamedKey::Enter: return XK_Return;
    case NamedKey::Tab: return XK_Tab;
    case NamedKey::Escape: return XK_Escape;
    case NamedKey::Backspace: return XK_BackSpace;
    case NamedKey::Delete: return XK_Delete;
    case NamedKey::Insert: return XK_Insert;
    case NamedKey::Home: return XK_Home;
    case NamedKey::End: return XK_End;
    case NamedKey::PageUp: return XK_Page_Up;
    case NamedKey::PageDown: return XK_Page_Down;
    case NamedKey::Up: return XK_Up;
    case NamedKey::Down: return XK_Down;
    case NamedKey::Left: return XK_Left;
    case NamedKey::Right: return XK_Right;
    case NamedKey::CapsLock: return XK_Caps_Lock;
    case NamedKey::NumLock: return XK_Num_Lock;
    case NamedKey::ScrollLock: return XK_Scroll_Lock;
    case NamedKey::Break: return XK_Break;
    case NamedKey::PrintScreen: return XK_Print;
    case NamedKey::Help: return XK_Help;
    case NamedKey::Char: return NoSymbol;
    default: return XK_F1 + (int(k) - int(NamedKey::F1));
    }
}

bool IsLock(NamedKey k) { return k == NamedKey::CapsLock || k == NamedKey::NumLock || k == NamedKey::ScrollLock; }

KeySym SymOf(const KeyEvent& e) {
    if (e.key != NamedKey::Char) return SymOf(e.key);
    if ((e.ch >= 0x20 && e.ch <= 0x7E) || (e.ch >= 0xA0 && e.ch <= 0xFF)) return KeySym(e.ch);
    return KeySym(0x01000000 | e.ch);  // the Unicode keysym
}

// This program's X windows.
std::set<Window> OwnWindows() {
    std::set<Window> own;
    for (QWindow* w : QGuiApplication::allWindows())
        if (w->handle()) own.insert(Window(w->winId()));
    return own;
}

// Whether `w` or a window above it is one of `own`.
bool InOwn(Display* d, Window w, const std::set<Window>& own) {
    for (int depth = 0; w != None && w != PointerRoot && depth < 32; ++depth) {
        if (own.count(w)) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) return false;
        if (children) XFree(children);
        if (parent == root || parent == None) return false;
        w = parent;
    }
    return false;
}

bool NoWindowFocused(Display* d, Window focus) {
    return focus == None || focus == PointerRoot || focus == DefaultRootWindow(d);
}

class Session {
public:
    explicit Session(Display* d) : m_d(d), m_user(d) {
        XDisplayKeycodes(d, &m_min, &m_max);
        m_map = XGetKeyboardMapping(d, KeyCode(m_min), m_max - m_min + 1, &m_per);
        for (int kc = m_max; m_map && kc >= m_min; --kc) {
            bool empty = true;
            for (int i = 0; i < m_per; ++i) empty = empty && Sym(kc, i) == NoSymbol;
            if (empty) m_spare.push_back(kc);
        }
        m_shift = XKeysymToKeycode(d, XK_Shift_L);
    }
    ~Session() {
        ReleaseAll();
        RestoreMapping();
        if (m_xkb) XkbFreeKeyboard(m_xkb, 0, True);
        if (m_map) XFree(m_map);
    }

    bool Usable() const { return m_map && m_per > 0; }

    // Sends the events; false when the sending stopped (or could not start).
    bool Run(const std::vector<KeyEvent>& events, Window target, const std::set<Window>& own) {
        bool shift = false;
        for (const KeyEvent& e : events) {
            if (e.key == NamedKey::Shift) shift = e.down;
            else if (shift && e.down) m_shifted.insert(SymOf(e));
        }
        size_t i = 0;
        while (i < events.size()) {
            const size_t end = MapBatch(events, i);
            if (end == i) return false;  // a key that no keycode can type
            for (; i < end; ++i) {
                if (KeySendingStopped()) return false;
                if (events[i].down) m_user.SetAside();
                Press(events[i]);
                if (events[i].down) m_user.Resume();
                if (!events[i].down && IsLock(events[i].key)) m_user.TakeLocks();
                if ((i + 1) % EventsPerSync == 0 && !StillThere(target, own)) return false;
            }
        }
        XSync(m_d, False);
        return true;
    }

private:
    KeySym Sym(int kc, int level) const { return m_map[(kc - m_min) * m_per + level]; }

    struct Code {
        KeyCode kc = 0;
        bool shift = false;
    };

    // The keycode (and whether Shift is needed) that types `sym` at level 1 or 2 of the first group.
    Code Find(KeySym sym) const {
        if (auto it = m_mapped.find(sym); it != m_mapped.end()) return it->second;
        for (int level = 0; level < std::min(m_per, 2); ++level)
            for (int kc = m_min; kc <= m_max; ++kc)
                if (Sym(kc, level) == sym) return {KeyCode(kc), level == 1};
        return {};
    }

    // Maps spare keycodes for the keys from `from` on that the keymap lacks, as far as the spares go, two
    // characters to a keycode (the second with Shift) unless the script types a character with Shift held;
    // returns where the next batch starts.
    size_t MapBatch(const std::vector<KeyEvent>& events, size_t from) {
        m_mapped.clear();  // what the spares typed so far is done with
        std::vector<KeySym> alone, paired;
        std::set<KeySym> wanted;
        const auto keycodes = [&] { return alone.size() + (paired.size() + 1) / 2; };
        size_t i = from;
        for (; i < events.size(); ++i) {
            const KeySym sym = SymOf(events[i]);
            if (wanted.count(sym) || Find(sym).kc) continue;
            std::vector<KeySym>& list = m_shifted.count(sym) || !m_shift ? alone : paired;
            list.push_back(sym);
            if (keycodes() > m_spare.size()) {
                list.pop_back();
                break;
            }
            wanted.insert(sym);
        }
        if (i > from && i < events.size() && !events[i].down) --i;  // a press and its release go in one batch
        if (wanted.empty()) return i;
        if (!m_used.empty()) {
            // Clients read the keys sent so far with the keymap they were sent under.
            XSync(m_d, False);
            SleepMs(DrainWaitMs);
        }
        std::map<int, std::vector<KeySym>> change;
        size_t next = 0;
        for (KeySym sym : alone) {
            const int kc = m_spare[next++];
            change[kc] = {sym};
            m_mapped[sym] = {KeyCode(kc), false};
        }
        for (size_t p = 0; p < paired.size(); p += 2) {
            const int kc = m_spare[next++];
            change[kc] = {paired[p]};
            m_mapped[paired[p]] = {KeyCode(kc), false};
            if (p + 1 < paired.size()) {
                change[kc].push_back(paired[p + 1]);
                m_mapped[paired[p + 1]] = {KeyCode(kc), true};
            }
        }
        for (const auto& [kc, syms] : change) m_used.insert(kc);
        if (!ChangeSpares(change)) {
            m_mapped.clear();
            return from;
        }
        SleepMs(MappingWaitMs);  // clients take the new keymap before the keys come
        return i;
    }

    // Gives the spare keycodes back once clients have read the keys typed with them.
    void RestoreMapping() {
        if (m_used.empty()) return;
        XSync(m_d, False);
        SleepMs(DrainWaitMs);
        std::map<int, std::vector<KeySym>> change;
        for (int kc : m_used) change[kc] = {};
        ChangeSpares(change);
        m_used.clear();
        m_mapped.clear();
    }

    // Gives spare keycodes their keysyms (one: typed alone, two: the second with Shift, none: as before) in
    // one keymap change, which every client of the display then reads: one change per batch, however many
    // keys it holds. It goes through XKB, which takes the keys between the spares back exactly as they are.
    bool ChangeSpares(const std::map<int, std::vector<KeySym>>& keys) {
        if (keys.empty()) return true;
        const unsigned parts = XkbKeyTypesMask | XkbKeySymsMask;
        if (!m_xkb) m_xkb = XkbGetMap(m_d, parts, XkbUseCoreKbd);
        else if (XkbGetUpdatedMap(m_d, parts, m_xkb) != Success) return false;  // what others changed since
        if (!m_xkb || !m_xkb->map) return false;
        for (const auto& [kc, syms] : keys) {
            // From no group at all to the new one: a key type changed in place would need the key actions,
            // which this program neither reads nor writes.
            int types[XkbNumKbdGroups] = {syms.size() > 1 ? XkbTwoLevelIndex : XkbOneLevelIndex};
            if (XkbChangeTypesOfKey(m_xkb, kc, 0, XkbGroup1Mask, types, nullptr) != Success) return false;
            if (syms.empty()) continue;
            if (XkbChangeTypesOfKey(m_xkb, kc, 1, XkbGroup1Mask, types, nullptr) != Success) return false;
            std::copy(syms.begin(), syms.end(), XkbKeySymsPtr(m_xkb, kc));
        }
        XkbMapChangesRec changes{};
        changes.changed = XkbKeySymsMask;
        changes.first_key_sym = KeyCode(keys.begin()->first);
        changes.num_key_syms = (unsigned char)(keys.rbegin()->first - keys.begin()->first + 1);
        const int errorsBefore = g_xErrors;
        XkbChangeMap(m_d, m_xkb, &changes);
        XSync(m_d, False);
        return g_xErrors == errorsBefore;
    }

    void Press(const KeyEvent& e) {
        const Code c = Find(SymOf(e));
        if (!c.kc) return;
        const KeyCode shift = m_shift;
        const bool addShift = c.shift && shift && !m_user.Down().count(shift);
        if (e.down) {
            if (addShift) m_user.Fake(shift, true);
            m_user.Fake(c.kc, true);
            if (addShift) m_addedShift.insert(c.kc);
        } else {
            m_user.Fake(c.kc, false);
            if (m_addedShift.erase(c.kc)) m_user.Fake(shift, false);
        }
    }

    void ReleaseAll() {
        const std::set<KeyCode> down = m_user.Down();
        for (auto it = down.rbegin(); it != down.rend(); ++it) m_user.Fake(*it, false);
        XSync(m_d, False);
    }

    // Whether the keys still have somewhere to go: the window typed into exists, and the focus has not
    // fallen back to no window or to this program.
    bool StillThere(Window target, const std::set<Window>& own) {
        XSync(m_d, False);
        Window focus = None;
        int revert = 0;
        XGetInputFocus(m_d, &focus, &revert);
        if (InOwn(m_d, focus, own)) return false;
        if (NoWindowFocused(m_d, target)) return true;  // typed to wherever the pointer is
        if (NoWindowFocused(m_d, focus)) return false;
        XWindowAttributes a;
        const int errorsBefore = g_xErrors;
        const bool exists = XGetWindowAttributes(m_d, target, &a) != 0;
        XSync(m_d, False);
        return exists && g_xErrors == errorsBefore;
    }

    Display* m_d;
    UserModifiers m_user;  // set aside while the keys go, given back after the rest is undone
    int m_min = 0, m_max = 0, m_per = 0;
    KeySym* m_map = nullptr;
    std::vector<int> m_spare;
    std::map<KeySym, Code> m_mapped;  // the spare keycodes of the batch being typed
    std::set<KeySym> m_shifted;       // what the script types with Shift held
    XkbDescPtr m_xkb = nullptr;       // the keymap as XKB has it, for the changes of the spares
    std::set<int> m_used;            // every spare keycode changed so far
    std::set<KeyCode> m_addedShift;
    KeyCode m_shift = 0;
};

// Waits until the hidden windows of this program are unmapped and the focus has left it and stayed put
// for a moment; `target` is the focus window then. False when the focus never left this program (or,
// under Wayland, no X11 window took it): then nothing may be sent.
bool WaitForTarget(Display* d, const std::set<Window>& own, Window* target) {
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    QElapsedTimer clock;
    clock.start();
    Window last = None;
    qint64 since = -1;
    for (;;) {
        XSync(d, False);
        bool unmapped = true;
        for (QWindow* w : QGuiApplication::allWindows()) {
            if (!w->handle() || w->isVisible()) continue;
            XWindowAttributes a;
            if (XGetWindowAttributes(d, Window(w->winId()), &a) && a.map_state == IsViewable) unmapped = false;
        }
        Window focus = None;
        int revert = 0;
        XGetInputFocus(d, &focus, &revert);
        const bool ours = InOwn(d, focus, own);
        const bool lost = wayland && NoWindowFocused(d, focus);
        const qint64 now = clock.elapsed();
        if (focus != last || since < 0) {
            last = focus;
            since = now;
        }
        if (unmapped && !ours && !lost && now - since >= FocusSettleMs) {
            *target = focus;
            return true;
        }
        if (KeySendingStopped()) return false;
        if (now >= FocusWaitMs) {
            *target = focus;
            return !ours && !lost;
        }
        SleepMs(5);
    }
}

}  // namespace

bool X11KeySender::Send(const std::vector<KeyEvent>& events, KeyTarget keyTarget) {
    Display* d = MainDisplay();
    if (!d) return false;
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(d, &eventBase, &errorBase, &major, &minor)) return false;
    XFlush(d);  // the unmap of a window just hidden goes out now
    ErrorTrap trap(d);
    Window target = None;
    std::set<Window> own;
    if (keyTarget == KeyTarget::OtherProgram) {
        own = OwnWindows();
        if (!WaitForTarget(d, own, &target)) return false;
    } else {
        int revert = 0;
        XGetInputFocus(d, &target, &revert);
    }
    Session session(d);
    if (!session.Usable()) return false;
    return session.Run(events, target, own);
}

std::shared_ptr<KeySender> MakeSystemKeySender() {
    if (!MainDisplay()) return nullptr;
    return std::make_shared<X11KeySender>();
}

}  // namespace platform
