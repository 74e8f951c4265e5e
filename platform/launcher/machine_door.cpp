// A host clock that no PC clock can follow is refused before a machine is touched; a machine
// that cannot be written is no busy one.

#include "platform/launcher/machine_door.h"

#include "platform/core/civil_calendar.h"
#include "platform/core/machine_clocks.h"
#include "platform/launcher.h"
#include "platform/machine/machine_dir.h"

namespace platform::internal {

// Guards the way to a machine: first the host's clock is judged against the days a PC clock can
// show, then the machine's lock is taken and its outcome turned into an exit code and a message.
// Callers ask about the clock before they touch the directory, and take the machine once it
// exists.
std::string HostClockProblem() {
  const WallClock& host = CurrentWallClock();
  const int64_t utcMs = host.UtcMs();
  // Checked before the local offset is asked for and added, so neither is done with an extreme
  // time.
  const bool sane = utcMs > -kMaxHostUtcMs && utcMs < kMaxHostUtcMs;
  const int64_t localMs = sane ? utcMs + host.LocalOffsetMs(utcMs) : utcMs;
  // The lower limit holds for UTC and local time, the upper for local time only.
  if (sane && utcMs >= kFirstPcClockMs && localMs >= kFirstPcClockMs && localMs < kPcClockEndMs)
    return {};
  std::string shown;
  if (sane && localMs > -kMaxHostUtcMs && localMs < kMaxHostUtcMs) {
    Date date;
    Time time;
    SplitWallClockMs(localMs, date, time);
    // The cut to 19 characters drops the hundredths and fits only a four-digit year.
    if (date.year >= 1 && date.year <= 9999)
      shown = " (" + FormatClockText(date, time).substr(0, 19) + ")";
  }
  return "the host's clock" + shown +
         " is outside 1980-01-01 to 2107-12-31, the days a PC clock can show: no machine can "
         "live on it, and none was touched; set the host's clock right, then try again";
}

int TakeMachine(const std::string& dir, int waitMs, std::string& error) {
  std::string why;
  switch (LockMachine(dir, waitMs, why)) {
    case MachineLock::kHeld: return 0;
    case MachineLock::kBusy: error = BusyMessage(dir); return kExitBusy;
    case MachineLock::kNotWritable: break;
  }
  error = "the machine directory " + dir + " cannot be written (" + why +
          "): the PC cannot run or change its clocks there; pc clock, pc clock true, deviation "
          "and status still show them";
  return kExitUsage;
}

}  // namespace platform::internal
