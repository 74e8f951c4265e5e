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

// The calculator on the simulated clock and the in-memory record.
class SimulatedCalculator : public calculator::Environment {
 public:
  explicit SimulatedCalculator(DemoState& demo) : demo_(demo) {}

  platform::Date ClockDate() override { return SimulatedDateToday(); }
  // The clock line has just read the simulated clock; reading it again here could keep a
  // carried date twice.
  platform::Time ClockTime() override { return demo_.simulatedTime; }
  platform::Time SystemTime() override { return platform::GetSystemTime(); }

  // The deviation is already measured against the PC clock: the simulated clock takes it on.
  void SetClockTime(const platform::Time&, double deviation) override {
    demo_.clockOffset = deviation;
  }

  void SetClockDate(uint16_t year, uint16_t month, uint16_t day) override {
    demo_.simulatedDate = SimulatedDate{year, month, day};
  }

  // The simulated clock goes back to the PC clock, which never moved.
  bool MoveClock(double) override {
    demo_.clockOffset = 0;
    return true;
  }

  std::optional<int64_t> ElapsedMinutes(const common::Moment& now,
                                        const common::Moment& setTime) override {
    return ElapsedMinutesUnchecked(now, setTime);
  }

  common::CorrectionRecord OpenRecord() override { return demo_.simulatedRecord; }

  // The record stays in memory; no data file is written.
  void SaveRecord(const common::CorrectionRecord& record) override {
    demo_.simulatedRecord = record;
  }

  void LeaveProgram() override { screenkit::LeaveProgram(1); }

 private:
  DemoState& demo_;
};

}  // namespace

void RunSimulatedCalculator() {
  demoState.clockOffset = 0;  // the clock the user is about to correct
  platform::SetVideoMode(3);

  SimulatedCalculator env(demoState);
  calculator::StartCalculator(env, calculator::DemoScreens());
  calculator::RunCalculatorSession();
  platform::SetTextAttr(demoState.startAttr);
  platform::ClearWindow();
  platform::SetTextWindow(1, 1, 80, 25);
  platform::ClearWindow();
  screenkit::SetCursorVisible(true);
  demoState.dateStoreEnabled = true;
}

}  // namespace demo
