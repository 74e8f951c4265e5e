#pragma once
// The PC clock as the waits with a countdown read it (the start menu's, CHOICE's).

#include <cstdint>

namespace shell {

// The PC clock's time of day in ms, and the ms since such a time (across midnight).
uint32_t DayMs();
uint32_t MsSince(uint32_t startDayMs);

}  // namespace shell
