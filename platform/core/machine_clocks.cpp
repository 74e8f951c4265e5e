#include "platform/core/machine_clocks.h"

#include "platform/core/clock_drift.h"
#include "platform/core/loss_draw.h"

namespace platform::internal {

namespace {

void Rebase(MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  clocks.pcAtAnchorMs = PcClockAt(clocks, host, utcMs);
  clocks.anchorUtcMs = utcMs;
}

bool InVirtualRange(int64_t utcMs) { return utcMs >= kFirstPcClockMs && utcMs <= kMaxHostUtcMs; }

}  // namespace

int64_t OnDial(int64_t pcMs) {
  const int64_t span = kPcClockEndMs - kFirstPcClockMs;
  const int64_t since = pcMs - kFirstPcClockMs;
  return kFirstPcClockMs + since - FloorDiv(since, span) * span;
}

MachineClocks NewMachineClocks(const WallClock& host, int64_t utcMs) {
  MachineClocks clocks;
  SetPcClock(clocks, utcMs, TrueTimeAt(clocks, host, utcMs));
  return clocks;
}

int64_t NowUtcMs(const MachineClocks& clocks, const WallClock& host) {
  return clocks.virtualUtcMs != 0 ? clocks.virtualUtcMs : host.UtcMs();
}

int64_t PcClockRunFrom(const MachineClocks& clocks, int64_t anchorTrueMs, int64_t utcMs) {
  const int64_t elapsed = utcMs - clocks.anchorUtcMs;
  return clocks.pcAtAnchorMs + elapsed +
         DriftOverMs(anchorTrueMs, elapsed, clocks.driftMsPerDay, clocks.swingMsPerDay);
}

// The swing's phase follows the true time from the anchor on at the pace of real time: a
// summer-time switch within the span shifts it by an hour in a year, which no clock shows.
int64_t PcClockRunAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  const int64_t anchorTrueMs =
      clocks.swingMsPerDay != 0 ? TrueTimeAt(clocks, host, clocks.anchorUtcMs) : 0;
  return PcClockRunFrom(clocks, anchorTrueMs, utcMs);
}

int64_t PcClockAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  return OnDial(PcClockRunAt(clocks, host, utcMs));
}

// The wall clock of the travelled instant, so a journey into summer finds summer time there.
int64_t TrueTimeAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  const int64_t travelled = utcMs + clocks.travelMs;
  return travelled + host.LocalOffsetMs(travelled);
}

int64_t DeviationAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  return PcClockAt(clocks, host, utcMs) - TrueTimeAt(clocks, host, utcMs);
}

void SetPcClock(MachineClocks& clocks, int64_t utcMs, int64_t pcMs) {
  clocks.anchorUtcMs = utcMs;
  clocks.pcAtAnchorMs = OnDial(pcMs);
}

void SetDrift(MachineClocks& clocks, const WallClock& host, int64_t utcMs, int64_t driftMsPerDay,
              int64_t swingMsPerDay) {
  Rebase(clocks, host, utcMs);
  clocks.driftMsPerDay = driftMsPerDay;
  clocks.swingMsPerDay = swingMsPerDay;
}

TimeOff PassTimeOff(MachineClocks& clocks, const WallClock& host, int64_t utcMs,
                    int64_t durationMs) {
  if (durationMs < 0 || durationMs > kMaxClockMs - clocks.travelMs) return TimeOff::kTooLong;
  MachineClocks after = clocks;
  Rebase(after, host, utcMs);
  after.pcAtAnchorMs = PcClockRunAt(after, host, utcMs + durationMs);
  after.travelMs += durationMs;
  if (after.pcAtAnchorMs >= kPcClockEndMs) return TimeOff::kPastPcClockEnd;
  clocks = after;
  return TimeOff::kPassed;
}

void StartUp(MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  const int64_t lossMs =
      StartUpLossMs(clocks.lossMs, clocks.lossSpreadMs, static_cast<uint64_t>(clocks.lossSeed),
                    static_cast<uint64_t>(clocks.lossDraws));
  if (clocks.lossSpreadMs > 0 && clocks.lossDraws < INT64_MAX) ++clocks.lossDraws;
  SetPcClock(clocks, utcMs, PcClockAt(clocks, host, utcMs) - lossMs);
}

// Against the host's UTC, not its wall clock: a summer-time switch that only the run's time has
// passed is not yet the true time's, and the host's own switch must not count twice.
void KeepDeviation(MachineClocks& clocks, const WallClock& host, int64_t runUtcMs, int64_t utcMs) {
  SetPcClock(clocks, utcMs, PcClockAt(clocks, host, runUtcMs) - (runUtcMs - utcMs));
}

bool UseVirtualTrueTime(MachineClocks& clocks, const WallClock& host) {
  if (clocks.virtualUtcMs != 0) return true;
  const int64_t now = host.UtcMs();
  if (!InVirtualRange(now)) return false;  // a virtual instant never reads as 0, "on the host"
  Rebase(clocks, host, now);
  clocks.virtualUtcMs = now;
  return true;
}

bool PutVirtualTrueTime(MachineClocks& clocks, const WallClock& host, int64_t trueMs) {
  if (clocks.virtualUtcMs == 0) return false;
  // The travelled instant whose local time is `trueMs`: the offset of the guess, then of the
  // instant it gives (in a skipped hour, that of the hour after it).
  int64_t travelled = trueMs - host.LocalOffsetMs(trueMs);
  if (travelled + host.LocalOffsetMs(travelled) != trueMs)
    travelled = trueMs - host.LocalOffsetMs(travelled);
  const int64_t utcMs = travelled - clocks.travelMs;
  if (!InVirtualRange(utcMs)) return false;
  const int64_t deviationMs = DeviationAt(clocks, host, clocks.virtualUtcMs);
  clocks.virtualUtcMs = utcMs;
  SetPcClock(clocks, utcMs, TrueTimeAt(clocks, host, utcMs) + deviationMs);
  return true;
}

void UseHostTrueTime(MachineClocks& clocks, const WallClock& host) {
  if (clocks.virtualUtcMs == 0) return;
  const int64_t deviationMs = DeviationAt(clocks, host, clocks.virtualUtcMs);
  clocks.virtualUtcMs = 0;
  const int64_t now = host.UtcMs();
  SetPcClock(clocks, now, TrueTimeAt(clocks, host, now) + deviationMs);
}

}  // namespace platform::internal
