#include "platform/keysender.h"

#include <csignal>

namespace platform {

namespace {
std::shared_ptr<KeySender>& Current() {
    static std::shared_ptr<KeySender> sender;
    return sender;
}

volatile std::sig_atomic_t g_stopped = 0;
}  // namespace

void StopKeySending() { g_stopped = 1; }

bool KeySendingStopped() { return g_stopped != 0; }

void SetKeySender(std::shared_ptr<KeySender> sender) { Current() = std::move(sender); }

bool SendKeys(const QString& keys, KeyTarget target) {
    if (KeySendingStopped()) return false;
    const KeyStringResult parsed = ParseKeyString(keys);
    if (!parsed.ok) return false;
    const std::shared_ptr<KeySender> sender = Current();
    return sender && sender->Send(parsed.events, target);
}

}  // namespace platform
