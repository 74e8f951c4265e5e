// The calculator's screens on the simulated clock and the in-memory record.
#include "calculator/calculator.h"
#include "calculator/environment.h"
#include "calculator/state.h"
#include "demo/demo_state.h"
#include "demo/simulated_programs.h"
#include "screenkit/kit.h"
#include "screenkit/menu.h"

namespace demo {

namespace {

platform::Time SimulatedTimeAsShown() { return demoState.simulatedTime; }

// The deviation is already measured against the PC clock: the simulated clock takes it on.
void SetClockTime(const platform::Time&) {
  demoState.clockOffset = calculator::calc.clockDeviation;
}

void SetClockDate(uint16_t year, uint16_t month, uint16_t day) {
  demoState.simulatedDate = SimulatedDate{year, month, day};
}

void UndoClockCorrection() { demoState.clockOffset = 0; }

void OpenRecord() { calculator::calc.record = demoState.simulatedRecord; }

// The record stays in memory; no data file is written.
void KeepRecord() { demoState.simulatedRecord = calculator::calc.record; }

}  // namespace

void RunSimulatedCalculator() {
  demoState.clockOffset = 0;  // the clock the user is about to correct
  platform::SetVideoMode(3);

  calculator::Environment env;
  env.clockDate = SimulatedDateToday;
  // The clock line has just read the simulated clock; reading it again here could keep a
  // carried date twice.
  env.clockTime = SimulatedTimeAsShown;
  env.systemTime = platform::GetSystemTime;
  env.setClockTime = SetClockTime;
  env.setClockDate = SetClockDate;
  env.undoClockCorrection = UndoClockCorrection;
  env.elapsedMinutes = ElapsedMinutesUnchecked;
  env.openRecord = OpenRecord;
  env.saveRecord = KeepRecord;
  env.leaveProgram = calculator::LeaveCalculator;
  calculator::StartCalculator(env, calculator::DemoVariant());
  calculator::RunCalculatorSession();
  platform::SetTextAttr(demoState.startAttr);
  platform::ClearWindow();
  platform::SetTextWindow(1, 1, 80, 25);
  platform::ClearWindow();
  screenkit::SetCursorVisible(true);
  demoState.dateStoreEnabled = true;
}

}  // namespace demo
