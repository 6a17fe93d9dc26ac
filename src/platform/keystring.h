#pragma once
// The key-string syntax of scripts, read into the key presses and releases it stands for.
//
//   plain characters      typed as they are, any Unicode character; a line break is Enter, a tab is Tab
//   + ^ %                 Shift, Ctrl, Alt held for the next character, {key} or (group): +(abc), ^%{DEL}
//   ~                     Enter
//   {NAME} {NAME n}       a special key (case-insensitive), n times (0 to 1000): {ENTER}, {LEFT 5}
//   {c} {c n}             the character c itself, n times: {+} {^} {%} {~} {(} {)} {{} {}} {[} {]} {a 3}
//
// A string it rejects (an unknown key name, an unbalanced brace or parenthesis, a repeat count that is not
// a number or above 1000, a modifier with nothing after it, groups nested more than 100 deep) gives no key events
// at all.
#include <QString>
#include <vector>

namespace platform {

enum class NamedKey {
    Char,  // the key that types a character
    Shift, Control, Alt,
    Enter, Tab, Escape, Backspace, Delete, Insert, Home, End, PageUp, PageDown, Up, Down, Left, Right,
    CapsLock, NumLock, ScrollLock, Break, PrintScreen, Help,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12, F13, F14, F15, F16,
};

// One press or release: of a named key, or of the key that types a character.
struct KeyEvent {
    NamedKey key = NamedKey::Char;  // Char: the key that types `ch`
    char32_t ch = 0;
    bool down = true;
    bool operator==(const KeyEvent&) const = default;
};

struct KeyStringResult {
    bool ok = false;
    std::vector<KeyEvent> events;  // empty when rejected
    QString error;                 // why it was rejected, with the position
};

// The most key strokes one string may stand for (repeats included): more would only block the desktop.
constexpr int MaxKeyStrokes = 100000;
constexpr int MaxRepeat = 1000;
constexpr int MaxGroupDepth = 100;

KeyStringResult ParseKeyString(const QString& keys);

}  // namespace platform
