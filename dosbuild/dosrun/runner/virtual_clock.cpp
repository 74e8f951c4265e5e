#include "dosbuild/dosrun/runner/virtual_clock.h"

#include "platform/core/civil_calendar.h"

extern "C" uint16_t HookRegs[4];  // ax, bx, cx, dx

namespace dosrun {
namespace {

using platform::internal::FloorDiv;
using platform::internal::kMsPerDay;

int64_t nowMs = 0;
int64_t trueStartMs = 0;
int64_t passedMs = 0;

void Split(platform::Date& date, platform::Time& time) {
  platform::internal::SplitWallClockMs(nowMs, date, time);
}

}  // namespace

void StartClock(int64_t pcClockMs, int64_t trueTimeMs) {
  nowMs = pcClockMs;
  trueStartMs = trueTimeMs;
}
void PassMs(uint32_t ms) {
  nowMs += ms;
  passedMs += ms;
}
int64_t TrueTimeMs() { return trueStartMs + passedMs; }

}  // namespace dosrun

using namespace dosrun;

// As DOS: AL 0 when a date or time was set, FFh when it was refused.
extern "C" void ClockService() {
  uint16_t& ax = HookRegs[0];
  const uint16_t cx = HookRegs[2], dx = HookRegs[3];
  platform::Date date;
  platform::Time time;
  switch (ax >> 8) {
    case 0x2A:
      PassMs(1);
      Split(date, time);
      ax = static_cast<uint16_t>(0x2A00 | date.weekday);
      HookRegs[2] = date.year;
      HookRegs[3] = static_cast<uint16_t>((date.month << 8) | date.day);
      break;
    case 0x2C:
      PassMs(1);
      Split(date, time);
      HookRegs[2] = static_cast<uint16_t>((time.hour << 8) | time.minute);
      HookRegs[3] = static_cast<uint16_t>((time.second << 8) | time.hundredths);
      break;
    case 0x2B: {
      const int month = dx >> 8, day = dx & 0xFF;
      if (!platform::internal::ValidDate(cx, month, day)) {
        ax = 0x2BFF;
        break;
      }
      const int64_t msOfDay = nowMs - FloorDiv(nowMs, kMsPerDay) * kMsPerDay;
      nowMs = platform::internal::DaysFromCivil(cx, month, day) * kMsPerDay + msOfDay;
      ax = 0x2B00;
      break;
    }
    case 0x2D: {
      const platform::Time set{static_cast<uint16_t>(cx >> 8), static_cast<uint16_t>(cx & 0xFF),
                               static_cast<uint16_t>(dx >> 8), static_cast<uint16_t>(dx & 0xFF)};
      if (!platform::internal::ValidTime(set.hour, set.minute, set.second, set.hundredths)) {
        ax = 0x2DFF;
        break;
      }
      Split(date, time);
      nowMs = platform::internal::WallClockMs(date, set);
      ax = 0x2D00;
      break;
    }
    default: break;
  }
}

extern "C" void WaitService() {
  const uint32_t microseconds = (uint32_t{HookRegs[2]} << 16) | HookRegs[3];
  PassMs(microseconds / 1000);
}
