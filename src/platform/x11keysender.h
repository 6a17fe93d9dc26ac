#pragma once
// Key strokes through XTest on the program's own X connection.
//
// For another program's window, before the first key it waits (at most about a second) until the windows this program has hidden are
// really unmapped and none of its windows holds the input focus, so no key lands in the program itself;
// under a Wayland session it fails when no X11 window holds the focus, since its keys reach X11 windows
// only. The characters that the keymap lacks are typed in batches through the spare keycodes, mapped for
// the moment with one keymap change per batch (every client of the display reads the keymap again after
// each change) and given back afterwards; modifiers the keys needed are released at the end. It stops,
// releasing every key, when the focus falls back to no window (or, typing into another program, to this
// one), or the window it typed into is gone.
#include "platform/keysender.h"

namespace platform {

class X11KeySender : public KeySender {
public:
    bool Send(const std::vector<KeyEvent>& events, KeyTarget target) override;
};

// The XTest sender when the program runs on an X display, else none.
std::shared_ptr<KeySender> MakeSystemKeySender();

}  // namespace platform
