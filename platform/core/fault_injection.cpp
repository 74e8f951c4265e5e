// Faults armed by tests for the file services; without them every step goes on.

#include "platform/fault_injection.h"

#include <vector>

namespace platform::fault_injection {

namespace {

struct Refusal {
  FileStep step;
  int dosError;
  int remaining;  // steps of that kind to let pass before the refusal
};

struct HostRefusal {
  HostStep step;
  int error;
  int remaining;
  bool lasting;  // refuses every later step too
};

struct Faults {
  std::vector<Refusal> refusals;
  int stopBefore = 0;   // 0: none
  int stopAtCheck = 0;  // 0: none
  int steps = 0;
  int stepsOfKind[8] = {};
  std::vector<HostRefusal> hostRefusals;
  int stopBeforeHost = 0;  // 0: none
  int hostSteps = 0;
};

// The process's: a test arms them before a run, which starts on a fresh machine, and they count
// the steps of whichever machine takes them.
Faults& Armed() {
  static Faults faults;
  return faults;
}

}  // namespace

void RefuseStep(FileStep step, int dosError, int nth) {
  Armed().refusals.push_back({step, dosError, nth - 1});
}

void StopBeforeStep(int nth) { Armed().stopBefore = Armed().steps + nth; }

void StopAtCtrlBreakCheck(int nth) { Armed().stopAtCheck = nth; }

int StepsTaken() { return Armed().steps; }

int StepsTaken(FileStep step) { return Armed().stepsOfKind[static_cast<int>(step) & 7]; }

void Clear() { Armed() = Faults(); }

DosError AtStep(FileStep step) {
  Faults& faults = Armed();
  if (faults.stopBefore != 0 && faults.steps + 1 == faults.stopBefore) {
    faults.stopBefore = 0;
    throw StopSignal{};
  }
  ++faults.steps;
  ++faults.stepsOfKind[static_cast<int>(step) & 7];
  for (auto it = faults.refusals.begin(); it != faults.refusals.end(); ++it) {
    if (it->step != step) continue;
    if (it->remaining-- > 0) continue;
    const auto error = static_cast<DosError>(it->dosError);
    faults.refusals.erase(it);
    return error;
  }
  return kOk;
}

void RefuseHostStep(HostStep step, int error, int nth) {
  Armed().hostRefusals.push_back({step, error, nth - 1, false});
}

void RefuseHostStepsFrom(HostStep step, int error, int nth) {
  Armed().hostRefusals.push_back({step, error, nth - 1, true});
}

void StopBeforeHostStep(int nth) { Armed().stopBeforeHost = Armed().hostSteps + nth; }

int HostStepsTaken() { return Armed().hostSteps; }

int AtHostStep(HostStep step) {
  Faults& faults = Armed();
  if (faults.stopBeforeHost != 0 && faults.hostSteps + 1 == faults.stopBeforeHost) {
    faults.stopBeforeHost = 0;
    throw StopSignal{};
  }
  ++faults.hostSteps;
  for (auto it = faults.hostRefusals.begin(); it != faults.hostRefusals.end(); ++it) {
    if (it->step != step || it->remaining-- > 0) continue;
    const int error = it->error;
    if (!it->lasting) faults.hostRefusals.erase(it);
    return error;
  }
  return 0;
}

void AtCtrlBreakCheck() {
  Faults& faults = Armed();
  if (faults.stopAtCheck == 0 || --faults.stopAtCheck != 0) return;
  throw StopSignal{};
}

}  // namespace platform::fault_injection
