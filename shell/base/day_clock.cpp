#include "shell/base/day_clock.h"

#include "platform/services.h"

namespace shell {

namespace {

constexpr uint32_t kDayMs = 24u * 3600u * 1000u;

}  // namespace

uint32_t DayMs() {
  const platform::Time time = platform::GetSystemTime();
  return ((time.hour * 60u + time.minute) * 60u + time.second) * 1000u + time.hundredths * 10u;
}

uint32_t MsSince(uint32_t startDayMs) { return (DayMs() + kDayMs - startDayMs) % kDayMs; }

}  // namespace shell
