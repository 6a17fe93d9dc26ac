#include "platform/keysender.h"

namespace platform {

namespace {
std::shared_ptr<KeySender>& Current() {
    static std::shared_ptr<KeySender> sender;
    return sender;
}
}  // namespace

void SetKeySender(std::shared_ptr<KeySender> sender) { Current() = std::move(sender); }

bool SendKeys(const QString& keys, KeyTarget target) {
    const KeyStringResult parsed = ParseKeyString(keys);
    if (!parsed.ok) return false;
    const std::shared_ptr<KeySender> sender = Current();
    return sender && sender->Send(parsed.events, target);
}

}  // namespace platform
