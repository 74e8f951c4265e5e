// The machine's clocks outside any run: what `pc clock` shows and changes, and what passes
// between two starts of the machine.

#include "platform/core/civil_calendar.h"
#include "platform/core/machine.h"
#include "platform/launcher.h"
#include "platform/launcher/machine_door.h"
#include "platform/launcher/new_machine.h"
#include "platform/machine/machine_dir.h"

namespace platform {

namespace {

// Loads the machine's state, lets `change` work on its clocks at the host's instant now and
// saves it, holding the machine meanwhile; 0, kExitBusy or 1 (`error` says why, naming `what`
// of the machine could not be written).
template <typename Change>
int ChangeMachineClocks(const std::string& machineDir, int busyWaitMs, std::string& error,
                        Change change, const char* what = "clocks") {
  error = internal::HostClockProblem();
  if (!error.empty()) return 1;
  const std::string dir = internal::EnsureMachine(machineDir, error);
  if (dir.empty()) return kExitUsage;
  const internal::MachineHeld held;
  if (const int refused = internal::TakeMachine(dir, busyWaitMs, error)) return refused;
  internal::MachineState state = internal::LoadMachineState(dir);
  if (!change(state.clocks, CurrentWallClock().UtcMs())) {
    error = "the value is out of range";
    return 1;
  }
  internal::ForgetMachineState();
  std::string why;
  if (!internal::SaveMachineState(dir, state, &why)) {
    error = std::string("cannot write the ") + what + " of the machine in " + dir + " (" +
            internal::StateFilePath(dir) + ": " + why + ")";
    return 1;
  }
  return 0;
}

}  // namespace

bool ReadMachineClocks(const std::string& machineDir, ClockReading& reading) {
  std::string error;
  return LookAtMachineClocks(machineDir, reading, error) == 0;
}

int LookAtMachineClocks(const std::string& machineDir, ClockReading& reading, std::string& error) {
  error = internal::HostClockProblem();
  if (!error.empty()) return 1;
  const std::string dir = internal::EnsureMachine(machineDir, error);
  if (dir.empty()) return kExitUsage;
  const internal::MachineClocks clocks = internal::PeekMachineState(dir).clocks;
  const WallClock& host = CurrentWallClock();
  const int64_t now = host.UtcMs();
  const int64_t pcMs = internal::PcClockAt(clocks, now);
  const int64_t trueMs = internal::TrueTimeAt(clocks, host, now);
  internal::SplitWallClockMs(pcMs, reading.pcDate, reading.pcTime);
  internal::SplitWallClockMs(trueMs, reading.trueDate, reading.trueTime);
  reading.deviationMs = pcMs - trueMs;
  reading.driftMsPerDay = clocks.driftMsPerDay;
  reading.lossMs = clocks.lossMs;
  return 0;
}

bool ReadMachineClock(const std::string& machineDir, Date& date, Time& time) {
  ClockReading reading;
  if (!ReadMachineClocks(machineDir, reading)) return false;
  date = reading.pcDate;
  time = reading.pcTime;
  return true;
}

bool SetMachineClock(const std::string& machineDir, const Date& date, const Time& time) {
  std::string error;
  return ChangeMachineClock(machineDir, date, time, RunOptions().busyWaitMs, error) == 0;
}

int ChangeMachineClock(const std::string& machineDir, const Date& date, const Time& time,
                       int busyWaitMs, std::string& error) {
  if (!internal::ValidDate(date.year, date.month, date.day) ||
      !internal::ValidTime(time.hour, time.minute, time.second, time.hundredths)) {
    error = "not a valid PC clock time";
    return 1;
  }
  const int64_t pcMs = internal::WallClockMs(date, time);
  return ChangeMachineClocks(
      machineDir, busyWaitMs, error,
      [pcMs](internal::MachineClocks& clocks, int64_t now) {
    internal::SetPcClock(clocks, now, pcMs);
    return true;
      },
      "clock");
}

bool SetMachineDrift(const std::string& machineDir, int64_t driftMsPerDay) {
  std::string error;
  return ChangeMachineDrift(machineDir, driftMsPerDay, RunOptions().busyWaitMs, error) == 0;
}

bool SetMachineLoss(const std::string& machineDir, int64_t lossMs) {
  std::string error;
  return ChangeMachineLoss(machineDir, lossMs, RunOptions().busyWaitMs, error) == 0;
}

int ChangeMachineDrift(const std::string& machineDir, int64_t driftMsPerDay, int busyWaitMs,
                       std::string& error) {
  if (driftMsPerDay < -internal::kMaxDriftMsPerDay || driftMsPerDay > internal::kMaxDriftMsPerDay) {
    error = "the drift is out of range";
    return 1;
  }
  return ChangeMachineClocks(machineDir, busyWaitMs, error,
                             [driftMsPerDay](internal::MachineClocks& clocks, int64_t now) {
    internal::SetDrift(clocks, now, driftMsPerDay);
    return true;
  });
}

int ChangeMachineLoss(const std::string& machineDir, int64_t lossMs, int busyWaitMs,
                      std::string& error) {
  if (lossMs < -internal::kMaxLossMs || lossMs > internal::kMaxLossMs) {
    error = "the loss is out of range";
    return 1;
  }
  return ChangeMachineClocks(machineDir, busyWaitMs, error,
                             [lossMs](internal::MachineClocks& clocks, int64_t) {
    clocks.lossMs = lossMs;
    return true;
  });
}

}  // namespace platform
