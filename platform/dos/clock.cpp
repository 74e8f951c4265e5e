// The PC clock as DOS serves it. Its arithmetic lives with the machine's clocks; here only which
// instant: the front's, the host's time on the terminal, headless the run's virtual instant,
// which moves only when the program waits, polls or reads the clock.

#include "platform/dos/clock.h"

#include <cstdio>
#include <string>

#include "platform/core/civil_calendar.h"
#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/machine/machine_dir.h"

namespace platform {
namespace internal {

int64_t RunNowUtcMs() { return TheFront().NowMs(); }

MachineClocks& RunClocks() { return CurrentMachineState().clocks; }

int64_t RunStartUtcMs() { return NowUtcMs(RunClocks(), CurrentWallClock()); }

int64_t ClockNowMs() { return PcClockAt(RunClocks(), CurrentWallClock(), RunNowUtcMs()); }

void SetClockNowMs(int64_t ms) {
  // A clock set to what it shows (a date set to today) changes nothing: no state file to write.
  if (ms == ClockNowMs()) return;
  SetPcClock(RunClocks(), RunNowUtcMs(), ms);
  Date date;
  Time time;
  SplitWallClockMs(ClockNowMs(), date, time);
  char shown[64];
  std::snprintf(shown, sizeof shown, "%04u-%02u-%02u %02u:%02u:%02u.%02u", date.year, date.month,
                date.day, time.hour, time.minute, time.second, time.hundredths);
  SaveCurrentMachineState(std::string("the PC clock's setting to ") + shown + " by " +
                          TheMachine().run.programPath);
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
  internal::SetClockNowMs(internal::DaysFromCivil(year, month, day) * internal::kMsPerDay +
                          msOfDay);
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

}  // namespace platform
