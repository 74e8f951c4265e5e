#pragma once
// The machine's two clocks, both wall clocks without time zones (ms since 1970-01-01 00:00 read
// as a wall clock): the true time, a reliable clock on the wall, and the battery clock that DOS
// reads, which runs free at its own pace. All arithmetic of the PC clock is here; the host's
// time comes in through the WallClock given.

#include <cstdint>

#include "platform/core/civil_calendar.h"
#include "platform/wall_clock.h"

namespace platform::internal {

// The PC clock's dial: what a DOS file stamp can hold, 1980-01-01 up to the end of 2107. A clock
// that runs past its end goes round to its start, as every dial does, so it never stands (a
// program waiting for the next second would wait for ever) and every stamp it gives is a stamp.
constexpr int64_t kFirstPcClockMs = 3652 * kMsPerDay;  // 1980-01-01 00:00
constexpr int64_t kPcClockEndMs = 50403 * kMsPerDay;   // 2108-01-01 00:00
// The longest time a PC may spend off, in all (the time-travel offset).
constexpr int64_t kMaxClockMs = 200LL * 366 * kMsPerDay;
// No host instant lies beyond this, nor a headless run's virtual one (a key script's waits
// reach some thousands of years); far from overflowing any sum of the clocks.
constexpr int64_t kMaxHostUtcMs = 10000LL * 366 * kMsPerDay;
// A battery clock always runs forwards: it loses less than a day per day, also at the low of its
// yearly swing (|drift| + |swing| at most this).
constexpr int64_t kMaxDriftMsPerDay = kMsPerDay - 1;
// The start-up loss, also at either end of its spread (|loss| + spread at most this).
constexpr int64_t kMaxLossMs = kMsPerDay;
constexpr int64_t kMaxLossSeed = INT64_MAX;

struct MachineClocks {
  bool operator==(const MachineClocks& other) const {
    return anchorUtcMs == other.anchorUtcMs && pcAtAnchorMs == other.pcAtAnchorMs &&
           travelMs == other.travelMs && driftMsPerDay == other.driftMsPerDay &&
           swingMsPerDay == other.swingMsPerDay && lossMs == other.lossMs &&
           lossSpreadMs == other.lossSpreadMs && lossSeed == other.lossSeed &&
           lossDraws == other.lossDraws && virtualUtcMs == other.virtualUtcMs;
  }

  // The PC clock showed pcAtAnchorMs at the host UTC instant anchorUtcMs; it has run on since.
  int64_t anchorUtcMs = 0;
  int64_t pcAtAnchorMs = 0;
  int64_t travelMs = 0;       // time-travel offset, >= 0: grows only by time passed while off
  int64_t driftMsPerDay = 0;  // per day of true time; positive: the PC clock gains
  int64_t swingMsPerDay =
      0;               // the drift's yearly swing A (clock_drift.h); positive: gains most in July
  int64_t lossMs = 0;  // lost by the PC clock at each start; negative: gained
  int64_t lossSpreadMs = 0;  // >= 0: each start loses lossMs ± up to this, drawn evenly
  int64_t lossSeed = 0;      // the draws' generator (loss_draw.h): its seed,
  int64_t lossDraws = 0;     // and how many values it has given
  // 0: the clocks run on the host's UTC clock. Otherwise the true time is virtual: the clocks
  // stand at this instant, which only the machine's runs move on (never the host's clock).
  int64_t virtualUtcMs = 0;
};

// `pcMs` on the dial.
int64_t OnDial(int64_t pcMs);

// A new machine: the PC clock shows the host's local time of `utcMs`.
MachineClocks NewMachineClocks(const WallClock& host, int64_t utcMs);

// The instant the clocks stand at now: the host's, or the virtual one.
int64_t NowUtcMs(const MachineClocks& clocks, const WallClock& host);

// The clocks at the host instant `utcMs` (a headless run gives its virtual instant).
int64_t PcClockAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs);
// The PC clock as it ran up to `utcMs`, before the dial takes it round.
int64_t PcClockRunAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs);
// The same, from the true time `anchorTrueMs` that the anchor had (where the yearly swing's
// phase begins): without a host.
int64_t PcClockRunFrom(const MachineClocks& clocks, int64_t anchorTrueMs, int64_t utcMs);
int64_t TrueTimeAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs);
// PC clock minus true time.
int64_t DeviationAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs);

// SetSystemTime and its kin: the PC clock shows `pcMs` (on the dial) at `utcMs`; the true time
// stays.
void SetPcClock(MachineClocks& clocks, int64_t utcMs, int64_t pcMs);
// A new drift and swing from `utcMs` on; what the old ones did up to then stays done.
void SetDrift(MachineClocks& clocks, const WallClock& host, int64_t utcMs, int64_t driftMsPerDay,
              int64_t swingMsPerDay);
// The machine is off for `durationMs` (>= 0) before `utcMs`: both clocks move on by it, the PC
// clock by its drift too. Refused (nothing changed) when the PC clock would pass the end of its
// dial (a span asked for, not one lived through) or the time off its longest.
enum class TimeOff : uint8_t { kPassed, kPastPcClockEnd, kTooLong };
TimeOff PassTimeOff(MachineClocks& clocks, const WallClock& host, int64_t utcMs,
                    int64_t durationMs);
// A start of the machine: the PC clock loses the start-up loss, drawn from its spread (round the
// dial, if it must).
void StartUp(MachineClocks& clocks, const WallClock& host, int64_t utcMs);
// The clocks as a run left them at the virtual instant `runUtcMs`, carried to the host's
// instant `utcMs`: the deviation of the run's end is kept, its virtual time is not.
void KeepDeviation(MachineClocks& clocks, const WallClock& host, int64_t runUtcMs, int64_t utcMs);

// The true time made virtual at the host's instant now: the clocks stand there from now on.
// False (nothing changed) for a host clock outside 1980 and the clocks' range.
bool UseVirtualTrueTime(MachineClocks& clocks, const WallClock& host);
// Under virtual true time: the true time shows the wall clock `trueMs` (a time that the host's
// summer time skips, an hour later), the deviation stays. False (nothing
// changed) when that instant lies outside the clocks' range.
bool PutVirtualTrueTime(MachineClocks& clocks, const WallClock& host, int64_t trueMs);
// Back to the host's clock: the true time is the host's local time (and the time travelled)
// again, the deviation stays.
void UseHostTrueTime(MachineClocks& clocks, const WallClock& host);

}  // namespace platform::internal
