// The PC clock as DOS serves it. Its arithmetic lives with the machine's clocks; here only which
// instant: the front's, the host's time on the terminal, headless the run's virtual instant,
// which moves only when the program waits, polls or reads the clock.

#include "platform/dos/civil_calendar.h"
#include "platform/fronts/front.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine_dir.h"

namespace platform {
namespace internal {

int64_t RunNowUtcMs() { return TheFront().NowMs(); }

MachineClocks& RunClocks() { return CurrentMachineState().clocks; }

int64_t ClockNowMs() { return PcClockAt(RunClocks(), RunNowUtcMs()); }

void SetClockNowMs(int64_t ms) {
  SetPcClock(RunClocks(), RunNowUtcMs(), ms);
  SaveCurrentMachineState();
}

}  // namespace internal

namespace {

// Each read of the clock lets 1 ms pass (headless, where time passes only so), so a loop that
// waits for the clock ends.
int64_t ReadClockMs() {
  internal::TheFront().Pass(1);
  return internal::ClockNowMs();
}

}  // namespace

Date GetSystemDate() {
  Date date;
  Time time;
  internal::SplitWallClockMs(ReadClockMs(), date, time);
  return date;
}

Time GetSystemTime() {
  Date date;
  Time time;
  internal::SplitWallClockMs(ReadClockMs(), date, time);
  return time;
}

bool SetSystemDate(uint16_t year, uint16_t month, uint16_t day) {
  if (!internal::ValidDate(year, month, day)) return false;
  int64_t ms = internal::ClockNowMs();
  int64_t msOfDay = ms - internal::FloorDiv(ms, internal::kMsPerDay) * internal::kMsPerDay;
  internal::SetClockNowMs(internal::DaysFromCivil(year, month, day) * internal::kMsPerDay + msOfDay);
  return true;
}

bool SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) {
  if (!internal::ValidTime(hour, minute, second, hundredths)) return false;
  Date date;
  Time oldTime;
  internal::SplitWallClockMs(internal::ClockNowMs(), date, oldTime);
  Time time;
  time.hour = hour;
  time.minute = minute;
  time.second = second;
  time.hundredths = hundredths;
  internal::SetClockNowMs(internal::WallClockMs(date, time));
  return true;
}

uint32_t PackStamp(const Date& date, const Time& time) {
  uint32_t year = date.year >= 1980 ? date.year - 1980u : 0u;
  return ((year & 0x7Fu) << 25) | ((date.month & 0x0Fu) << 21) | ((date.day & 0x1Fu) << 16) |
         ((time.hour & 0x1Fu) << 11) | ((time.minute & 0x3Fu) << 5) | ((time.second / 2u) & 0x1Fu);
}

void UnpackStamp(uint32_t stamp, Date& date, Time& time) {
  date.year = static_cast<uint16_t>(1980 + (stamp >> 25));
  date.month = static_cast<uint16_t>((stamp >> 21) & 0x0F);
  date.day = static_cast<uint16_t>((stamp >> 16) & 0x1F);
  date.weekday = 0;
  time.hour = static_cast<uint16_t>((stamp >> 11) & 0x1F);
  time.minute = static_cast<uint16_t>((stamp >> 5) & 0x3F);
  time.second = static_cast<uint16_t>((stamp & 0x1F) * 2);
  time.hundredths = 0;
}

}  // namespace platform
