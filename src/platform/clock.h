#pragma once
// The current wall-clock date and time (local time). Tests replace the clock, so that nothing
// waits for real seconds.
#include <QDateTime>
#include <functional>

namespace platform {

QDateTime CurrentDateTime();

using ClockSource = std::function<QDateTime()>;
// Replaces the system clock (an empty function restores it).
void SetClock(ClockSource clock);

}  // namespace platform
