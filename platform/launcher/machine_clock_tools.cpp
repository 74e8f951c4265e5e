// The machine's clocks outside any run: what `pc clock` shows and changes, and what passes
// between two starts of the machine.

#include "platform/core/civil_calendar.h"
#include "platform/core/clock_drift.h"
#include "platform/core/machine.h"
#include "platform/launcher.h"
#include "platform/launcher/machine_door.h"
#include "platform/launcher/new_machine.h"
#include "platform/machine/machine_dir.h"

namespace platform {

namespace {

int64_t Magnitude(int64_t value) { return value < 0 ? -value : value; }

// Loads the machine's state, lets `change` work on its clocks at the instant they stand at now
// (the host's, or the virtual one) and saves it, holding the machine meanwhile; 0, kExitBusy or
// 1 (`error` says why: what `change` left there, else that the value is out of range, or which
// `what` of the machine could not be written).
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
  const WallClock& host = CurrentWallClock();
  if (!change(state.clocks, host, internal::NowUtcMs(state.clocks, host))) {
    if (error.empty()) error = "the value is out of range";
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
  const int64_t now = internal::NowUtcMs(clocks, host);
  const int64_t pcMs = internal::PcClockAt(clocks, host, now);
  const int64_t trueMs = internal::TrueTimeAt(clocks, host, now);
  internal::SplitWallClockMs(pcMs, reading.pcDate, reading.pcTime);
  internal::SplitWallClockMs(trueMs, reading.trueDate, reading.trueTime);
  reading.deviationMs = pcMs - trueMs;
  reading.driftMsPerDay = clocks.driftMsPerDay;
  reading.swingMsPerDay = clocks.swingMsPerDay;
  reading.driftNowMsPerDay =
      internal::DriftRateMsPerDay(trueMs, clocks.driftMsPerDay, clocks.swingMsPerDay);
  reading.lossMs = clocks.lossMs;
  reading.lossSpreadMs = clocks.lossSpreadMs;
  reading.lossSeed = clocks.lossSeed;
  reading.lossDraws = clocks.lossDraws;
  reading.virtualTrueTime = clocks.virtualUtcMs != 0;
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
      [pcMs](internal::MachineClocks& clocks, const WallClock&, int64_t now) {
    internal::SetPcClock(clocks, now, pcMs);
    return true;
      },
      "clock");
}

bool SetMachineDrift(const std::string& machineDir, int64_t driftMsPerDay, int64_t swingMsPerDay) {
  std::string error;
  return ChangeMachineDrift(machineDir, driftMsPerDay, swingMsPerDay, RunOptions().busyWaitMs,
                            error) == 0;
}

bool SetMachineLoss(const std::string& machineDir, int64_t lossMs, int64_t spreadMs) {
  std::string error;
  return ChangeMachineLoss(machineDir, lossMs, spreadMs, kKeepLossSeed, RunOptions().busyWaitMs,
                           error) == 0;
}

int ChangeMachineDrift(const std::string& machineDir, int64_t driftMsPerDay, int64_t swingMsPerDay,
                       int busyWaitMs, std::string& error) {
  if (Magnitude(driftMsPerDay) > internal::kMaxDriftMsPerDay ||
      Magnitude(swingMsPerDay) > internal::kMaxDriftMsPerDay ||
      Magnitude(driftMsPerDay) + Magnitude(swingMsPerDay) > internal::kMaxDriftMsPerDay) {
    error = "the drift is out of range";
    return 1;
  }
  return ChangeMachineClocks(
      machineDir, busyWaitMs, error,
      [=](internal::MachineClocks& clocks, const WallClock& host, int64_t now) {
    internal::SetDrift(clocks, host, now, driftMsPerDay, swingMsPerDay);
    return true;
      });
}

int ChangeMachineLoss(const std::string& machineDir, int64_t lossMs, int64_t spreadMs, int64_t seed,
                      int busyWaitMs, std::string& error) {
  if (Magnitude(lossMs) > internal::kMaxLossMs || spreadMs < 0 || spreadMs > internal::kMaxLossMs ||
      Magnitude(lossMs) + spreadMs > internal::kMaxLossMs || seed < kKeepLossSeed) {
    error = "the loss is out of range";
    return 1;
  }
  return ChangeMachineClocks(machineDir, busyWaitMs, error,
                             [=](internal::MachineClocks& clocks, const WallClock&, int64_t) {
    clocks.lossMs = lossMs;
    clocks.lossSpreadMs = spreadMs;
    if (seed != kKeepLossSeed) {
      clocks.lossSeed = seed;
      clocks.lossDraws = 0;
    }
    return true;
  });
}

int ChangeTrueTime(const std::string& machineDir, const TrueTimeChange& change, int busyWaitMs,
                   std::string& error) {
  if (change.moveTo &&
      (!change.virtualTime ||
       !internal::ValidDate(change.date.year, change.date.month, change.date.day) ||
       !internal::ValidTime(change.time.hour, change.time.minute, change.time.second,
                            change.time.hundredths))) {
    error = "not a valid true time";
    return 1;
  }
  const int64_t trueMs = internal::WallClockMs(change.date, change.time);
  return ChangeMachineClocks(
      machineDir, busyWaitMs, error,
      [&](internal::MachineClocks& clocks, const WallClock& host, int64_t) {
    if (!change.virtualTime) {
      internal::UseHostTrueTime(clocks, host);
      return true;
    }
    if (!internal::UseVirtualTrueTime(clocks, host)) {
      error = "the host's clock stands outside the years the PC's clocks can keep";
      return false;
    }
    if (change.moveTo && !internal::PutVirtualTrueTime(clocks, host, trueMs)) {
      error = "the true time cannot be put there: the time travelled would reach before 1980";
      return false;
    }
    return true;
      },
      "true time");
}

}  // namespace platform
