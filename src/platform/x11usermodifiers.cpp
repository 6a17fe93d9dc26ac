#include "platform/x11usermodifiers.h"

#include <X11/XKBlib.h>
#include <X11/extensions/XInput2.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace platform {

namespace {
bool IsLockKey(Display* d, KeyCode kc) {
    const KeySym sym = XkbKeycodeToKeysym(d, kc, 0, 0);
    return sym == XK_Caps_Lock || sym == XK_Shift_Lock || sym == XK_Num_Lock || sym == XK_Scroll_Lock;
}
}  // namespace

UserModifiers::UserModifiers(Display* d) : m_d(d) {
    if (XModifierKeymap* map = XGetModifierMapping(d)) {
        for (int mod = 0; mod < 8; ++mod)
            for (int k = 0; k < map->max_keypermod; ++k)
                if (const KeyCode kc = map->modifiermap[mod * map->max_keypermod + k]) m_modifierKeys[kc] |= 1u << mod;
        XFreeModifiermap(map);
    }
    Watch();  // before the keys held now are read, so no press or release after falls between
    XkbStateRec state{};
    if (XkbGetState(d, XkbUseCoreKbd, &state) == Success) {
        m_locked = state.locked_mods;
        m_latched = state.latched_mods;
        m_group = state.locked_group;
    }
    SetAside();
    Resume();
}

UserModifiers::~UserModifiers() {
    XSync(m_d, False);
    if (m_watch) {
        XSync(m_watch, False);  // the raw events of every key sent so far have come
        ReadUserKeys();
        // A lock key pressed again would toggle its lock: the locks are set below instead.
        for (KeyCode kc : m_userHeld)
            if (!IsLockKey(m_d, kc)) Fake(kc, true);
    }
    XkbLockModifiers(m_d, XkbUseCoreKbd, 0xFF, m_locked ^ m_scriptLocks);
    XkbLatchModifiers(m_d, XkbUseCoreKbd, 0xFF, m_latched);
    XkbLockGroup(m_d, XkbUseCoreKbd, unsigned(m_group));
    XSync(m_d, False);
    if (m_watch) XCloseDisplay(m_watch);
}

void UserModifiers::Watch() {
    m_watch = XOpenDisplay(DisplayString(m_d));
    if (!m_watch) return;
    int event = 0, error = 0, major = 2, minor = 0;
    unsigned char mask[XIMaskLen(XI_LASTEVENT)] = {};
    XISetMask(mask, XI_RawKeyPress);
    XISetMask(mask, XI_RawKeyRelease);
    XIEventMask events{XIAllDevices, int(sizeof mask), mask};
    if (!XQueryExtension(m_watch, "XInputExtension", &m_xinput, &event, &error) ||
        XIQueryVersion(m_watch, &major, &minor) != Success ||
        XISelectEvents(m_watch, DefaultRootWindow(m_watch), &events, 1) != Success) {
        XCloseDisplay(m_watch);
        m_watch = nullptr;
        return;
    }
    XSync(m_watch, False);
}

void UserModifiers::Fake(KeyCode kc, bool down) {
    XTestFakeKeyEvent(m_d, kc, down ? True : False, CurrentTime);
    if (m_watch) ++m_ownPending[down][kc];
    if (down) m_own.insert(kc);
    else m_own.erase(kc);
}

unsigned UserModifiers::OwnMods() const {
    unsigned mods = 0;
    for (KeyCode kc : m_own)
        if (auto it = m_modifierKeys.find(kc); it != m_modifierKeys.end()) mods |= it->second;
    return mods;
}

// Follows which modifier keys the user presses and releases, the sender's own events set apart (each keyboard
// reports its events once as itself, and once more through its master, which is left out).
void UserModifiers::ReadUserKeys() {
    if (!m_watch) return;
    while (XPending(m_watch)) {
        XEvent e;
        XNextEvent(m_watch, &e);
        XGenericEventCookie* cookie = &e.xcookie;
        if (cookie->type != GenericEvent || cookie->extension != m_xinput || !XGetEventData(m_watch, cookie))
            continue;
        const auto* raw = static_cast<const XIRawEvent*>(cookie->data);
        const bool down = cookie->evtype == XI_RawKeyPress;
        if (raw->deviceid == raw->sourceid && (down || cookie->evtype == XI_RawKeyRelease)) {
            const KeyCode kc = KeyCode(raw->detail);
            int& own = m_ownPending[down][kc];
            if (own > 0) {
                --own;
            } else if (m_modifierKeys.count(kc)) {
                if (down) m_userHeld.insert(kc);
                else m_userHeld.erase(kc);
            }
        }
        XFreeEventData(m_watch, cookie);
    }
}

void UserModifiers::SetAside() {
    ReadUserKeys();
    XGrabServer(m_d);
    XkbStateRec state{};
    if (XkbGetState(m_d, XkbUseCoreKbd, &state) != Success) return;
    if (state.locked_mods != m_scriptLocks)
        XkbLockModifiers(m_d, XkbUseCoreKbd, state.locked_mods ^ m_scriptLocks, m_scriptLocks);
    if (state.latched_mods) XkbLatchModifiers(m_d, XkbUseCoreKbd, state.latched_mods, 0);
    if (state.locked_group) XkbLockGroup(m_d, XkbUseCoreKbd, 0);
    if (!(state.base_mods & ~OwnMods())) return;
    char keys[32] = {};
    XQueryKeymap(m_d, keys);
    for (const auto& [kc, mods] : m_modifierKeys) {
        if (!(keys[kc / 8] & (1 << (kc % 8))) || m_own.count(kc)) continue;
        m_userHeld.insert(kc);
        Fake(kc, false);
    }
}

void UserModifiers::Resume() { XUngrabServer(m_d); }

void UserModifiers::TakeLocks() {
    XkbStateRec state{};
    if (XkbGetState(m_d, XkbUseCoreKbd, &state) == Success) m_scriptLocks = state.locked_mods;
}

}  // namespace platform
