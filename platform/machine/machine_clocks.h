#pragma once
// The machine's two clocks, both wall clocks without time zones (ms since 1970-01-01 00:00 read
// as a wall clock): the true time, a reliable clock on the wall, and the battery clock that DOS
// reads, which runs free at its own pace. All arithmetic of the PC clock is here; the host's
// time comes in through the WallClock given.

#include <cstdint>

#include "platform/dos/civil_calendar.h"
#include "platform/wall_clock.h"

namespace platform::internal {

// Beyond this distance from 1970 no value of a PC of 1980 to 2099 lies (nor its sums overflow).
constexpr int64_t kMaxClockMs = 200LL * 366 * kMsPerDay;
// A battery clock always runs forwards: it loses less than a day per day.
constexpr int64_t kMaxDriftMsPerDay = kMsPerDay - 1;
constexpr int64_t kMaxLossMs = kMsPerDay;

struct MachineClocks {
  // The PC clock showed pcAtAnchorMs at the host UTC instant anchorUtcMs; it has run on since.
  int64_t anchorUtcMs = 0;
  int64_t pcAtAnchorMs = 0;
  int64_t travelMs = 0;       // time-travel offset, >= 0: grows only by time passed while off
  int64_t driftMsPerDay = 0;  // per day of true time; positive: the PC clock gains
  int64_t lossMs = 0;         // lost by the PC clock at each start; negative: gained
};

// A new machine: the PC clock shows the host's local time of `utcMs`.
MachineClocks NewMachineClocks(const WallClock& host, int64_t utcMs);

// The clocks at the host instant `utcMs` (a headless run gives its virtual instant).
int64_t PcClockAt(const MachineClocks& clocks, int64_t utcMs);
int64_t TrueTimeAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs);
// PC clock minus true time.
int64_t DeviationAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs);

// SetSystemTime and its kin: the PC clock shows `pcMs` at `utcMs`; the true time stays.
void SetPcClock(MachineClocks& clocks, int64_t utcMs, int64_t pcMs);
// A new drift from `utcMs` on; what the old one did up to then stays done.
void SetDrift(MachineClocks& clocks, int64_t utcMs, int64_t driftMsPerDay);
// The machine is off for `durationMs` (>= 0) before `utcMs`: both clocks move on by it, the PC
// clock by its drift too. False (nothing changed) when the clocks would leave their range.
bool PassTimeOff(MachineClocks& clocks, int64_t utcMs, int64_t durationMs);
// A start of the machine: the PC clock loses the start-up loss.
void StartUp(MachineClocks& clocks, int64_t utcMs);
// The clocks as a run left them at the virtual instant `runUtcMs`, carried to the host's
// instant `utcMs`: the deviation of the run's end is kept, its virtual time is not.
void KeepDeviation(MachineClocks& clocks, int64_t runUtcMs, int64_t utcMs);

}  // namespace platform::internal
