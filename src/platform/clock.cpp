#include "platform/clock.h"

namespace platform {

namespace {
ClockSource& Source() {
    static ClockSource source;
    return source;
}
}  // namespace

QDateTime CurrentDateTime() { return Source() ? Source()() : QDateTime::currentDateTime(); }

void SetClock(ClockSource clock) { Source() = std::move(clock); }

}  // namespace platform
