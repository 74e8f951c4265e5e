// The machine's clocks outside any run: what `pc clock` shows and changes, and what passes
// between two starts of the machine.

#include "platform/dos/civil_calendar.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine_dir.h"

namespace platform {

namespace {

// Loads the machine's state, lets `change` work on its clocks at the host's instant now and
// saves it; false when the machine cannot be used or `change` refuses.
template <typename Change>
bool ChangeMachineClocks(const std::string& machineDir, Change change) {
  std::string error;
  const std::string dir = internal::EnsureMachine(machineDir, error);
  if (dir.empty()) return false;
  internal::MachineState state = internal::LoadMachineState(dir);
  if (!change(state.clocks, CurrentWallClock().UtcMs())) return false;
  internal::ForgetMachineState();
  return internal::SaveMachineState(dir, state);
}

}  // namespace

bool ReadMachineClocks(const std::string& machineDir, ClockReading& reading) {
  std::string error;
  const std::string dir = internal::EnsureMachine(machineDir, error);
  if (dir.empty()) return false;
  const internal::MachineClocks clocks = internal::LoadMachineState(dir).clocks;
  const WallClock& host = CurrentWallClock();
  const int64_t now = host.UtcMs();
  const int64_t pcMs = internal::PcClockAt(clocks, now);
  const int64_t trueMs = internal::TrueTimeAt(clocks, host, now);
  internal::SplitWallClockMs(pcMs, reading.pcDate, reading.pcTime);
  internal::SplitWallClockMs(trueMs, reading.trueDate, reading.trueTime);
  reading.deviationMs = pcMs - trueMs;
  reading.driftMsPerDay = clocks.driftMsPerDay;
  reading.lossMs = clocks.lossMs;
  return true;
}

bool SetMachineDrift(const std::string& machineDir, int64_t driftMsPerDay) {
  if (driftMsPerDay < -internal::kMaxDriftMsPerDay || driftMsPerDay > internal::kMaxDriftMsPerDay) return false;
  return ChangeMachineClocks(machineDir, [driftMsPerDay](internal::MachineClocks& clocks, int64_t now) {
    internal::SetDrift(clocks, now, driftMsPerDay);
    return true;
  });
}

bool SetMachineLoss(const std::string& machineDir, int64_t lossMs) {
  if (lossMs < -internal::kMaxLossMs || lossMs > internal::kMaxLossMs) return false;
  return ChangeMachineClocks(machineDir, [lossMs](internal::MachineClocks& clocks, int64_t) {
    clocks.lossMs = lossMs;
    return true;
  });
}

}  // namespace platform
