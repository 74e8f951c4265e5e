// The corrector's run on the simulated clock and the in-memory record.
#include "corrector/correction_run.h"
#include "corrector/screen_profile.h"
#include "demo/demo_state.h"
#include "demo/simulated_programs.h"

namespace demo {

namespace {

constexpr uint32_t kAfterRunMs = 300;

// The run on the simulated clock and the in-memory record.
class SimulatedCorrector : public corrector::Environment {
 public:
  explicit SimulatedCorrector(DemoState& demo) : demo_(demo) {}

  // "Ohne" in the installer stands for the corrector's option /OA.
  const std::vector<platform::Text>& ProgramParams() override {
    static const std::vector<platform::Text> quiet{"/OA"};
    static const std::vector<platform::Text> none;
    return demo_.HideInfo ? quiet : none;
  }

  platform::Date GetSystemDate() override { return SimulatedDateToday(); }

  // The run reads the time once at its start; that is the simulated time until a step moves it.
  platform::Time GetSystemTime() override {
    const platform::Time time = platform::GetSystemTime();
    demo_.simulatedTime = time;
    return time;
  }

  // The step lands on the simulated clock, never on the PC clock.
  void SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second,
                     uint16_t hundredths) override {
    demo_.simulatedTime = platform::Time{hour, minute, second, hundredths};
  }

  void SetSystemDate(uint16_t year, uint16_t month, uint16_t day) override {
    if (demo_.dateStoreEnabled) demo_.simulatedDate = SimulatedDate{year, month, day};
  }

  corrector::OpenedRecord OpenRecord(const platform::Text&) override {
    return corrector::OpenedRecord{demo_.simulatedRecord, demo_.lastCorrectionStamp};
  }

  // Nothing is written back and the step is not counted; only a summer/winter switch stays.
  void SaveRecord(const common::CorrectionRecord& record) override {
    demo_.simulatedRecord.summerTime = record.summerTime;
  }

  platform::Text FindCalculator(const platform::Text&) override { return "JUSTAKT.EXE"; }

  corrector::CalculatorRun RunCalculator(const platform::Text&) override {
    RunSimulatedCalculator();
    return corrector::CalculatorRun{};
  }

  std::optional<int64_t> ElapsedMinutes(const common::Moment& later,
                                        const common::Moment& earlier) override {
    return ElapsedMinutesUnchecked(later, earlier);
  }

 private:
  DemoState& demo_;
};

}  // namespace

void SimulatedCorrectionRun() {
  SimulatedCorrector env(demoState);
  corrector::Display display = corrector::StartDisplay(corrector::DemoScreens());
  corrector::CorrectionRun(display, env);
  platform::WaitMilliseconds(kAfterRunMs);
}

}  // namespace demo
