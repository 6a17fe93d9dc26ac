#pragma once
// Key strokes sent to the active window: the one operation that scripts (and the calculator) use,
// behind a seam that is set once at start (the XTest sender) or by a test (a recording sender).
#include <QString>
#include <memory>
#include <vector>

#include "platform/keystring.h"

namespace platform {

// Where keys go: to the window of another program that is active once this program's windows have let go
// of the focus (scripts), or to the window that is active now, this program's own included (the calculator).
enum class KeyTarget { OtherProgram, ActiveWindow };

class KeySender {
public:
    virtual ~KeySender() = default;
    // Types the events into the target and returns when the display has processed them. False when no key
    // could be sent, or when the sending had to stop (the target window vanished); no key or modifier is
    // left pressed either way.
    virtual bool Send(const std::vector<KeyEvent>& events, KeyTarget target) = 0;
};

// The sender in use; without one every send fails.
void SetKeySender(std::shared_ptr<KeySender> sender);

// Sends a key string (see keystring.h) and waits until its keys have been processed. False when the
// string is rejected (nothing is sent then) or the keys could not be sent.
bool SendKeys(const QString& keys, KeyTarget target = KeyTarget::OtherProgram);

// The program is ending: a sending under way stops before its next key, letting go of every key it holds, and
// every later one fails at once. Safe in a signal handler.
void StopKeySending();
bool KeySendingStopped();

// Records what it is given instead of sending it; fails every send while `fail` is set.
class RecordingKeySender : public KeySender {
public:
    bool Send(const std::vector<KeyEvent>& events, KeyTarget target) override {
        sent.push_back(events);
        targets.push_back(target);
        return !fail;
    }
    std::vector<std::vector<KeyEvent>> sent;
    std::vector<KeyTarget> targets;
    bool fail = false;
};

}  // namespace platform
