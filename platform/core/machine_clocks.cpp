#include "platform/core/machine_clocks.h"

namespace platform::internal {

namespace {

// What `driftMsPerDay` adds over `elapsedMs`, floored; split by whole days so that the product
// stays far from overflowing for any span of the clocks' range.
int64_t DriftOver(int64_t elapsedMs, int64_t driftMsPerDay) {
  const int64_t days = FloorDiv(elapsedMs, kMsPerDay);
  const int64_t rest = elapsedMs - days * kMsPerDay;
  return days * driftMsPerDay + FloorDiv(rest * driftMsPerDay, kMsPerDay);
}

void Rebase(MachineClocks& clocks, int64_t utcMs) {
  clocks.pcAtAnchorMs = PcClockAt(clocks, utcMs);
  clocks.anchorUtcMs = utcMs;
}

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

int64_t PcClockRunAt(const MachineClocks& clocks, int64_t utcMs) {
  const int64_t elapsed = utcMs - clocks.anchorUtcMs;
  return clocks.pcAtAnchorMs + elapsed + DriftOver(elapsed, clocks.driftMsPerDay);
}

int64_t PcClockAt(const MachineClocks& clocks, int64_t utcMs) {
  return OnDial(PcClockRunAt(clocks, utcMs));
}

// The wall clock of the travelled instant, so a journey into summer finds summer time there.
int64_t TrueTimeAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  const int64_t travelled = utcMs + clocks.travelMs;
  return travelled + host.LocalOffsetMs(travelled);
}

int64_t DeviationAt(const MachineClocks& clocks, const WallClock& host, int64_t utcMs) {
  return PcClockAt(clocks, utcMs) - TrueTimeAt(clocks, host, utcMs);
}

void SetPcClock(MachineClocks& clocks, int64_t utcMs, int64_t pcMs) {
  clocks.anchorUtcMs = utcMs;
  clocks.pcAtAnchorMs = OnDial(pcMs);
}

void SetDrift(MachineClocks& clocks, int64_t utcMs, int64_t driftMsPerDay) {
  Rebase(clocks, utcMs);
  clocks.driftMsPerDay = driftMsPerDay;
}

TimeOff PassTimeOff(MachineClocks& clocks, int64_t utcMs, int64_t durationMs) {
  if (durationMs < 0 || durationMs > kMaxClockMs - clocks.travelMs) return TimeOff::kTooLong;
  MachineClocks after = clocks;
  Rebase(after, utcMs);
  after.pcAtAnchorMs = PcClockRunAt(after, utcMs + durationMs);
  after.travelMs += durationMs;
  if (after.pcAtAnchorMs >= kPcClockEndMs) return TimeOff::kPastPcClockEnd;
  clocks = after;
  return TimeOff::kPassed;
}

void StartUp(MachineClocks& clocks, int64_t utcMs) {
  SetPcClock(clocks, utcMs, PcClockAt(clocks, utcMs) - clocks.lossMs);
}

// Against the host's UTC, not its wall clock: a summer-time switch that only the run's time has
// passed is not yet the true time's, and the host's own switch must not count twice.
void KeepDeviation(MachineClocks& clocks, int64_t runUtcMs, int64_t utcMs) {
  SetPcClock(clocks, utcMs, PcClockAt(clocks, runUtcMs) - (runUtcMs - utcMs));
}

}  // namespace platform::internal
