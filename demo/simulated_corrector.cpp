// The corrector's run on the simulated clock and the in-memory record.
#include "corrector/correction_run.h"
#include "corrector/screen_profile.h"
#include "demo/demo_state.h"
#include "demo/simulated_programs.h"

namespace demo {

namespace {

constexpr uint32_t kAfterRunMs = 300;

// "Ohne" in the installer stands for the corrector's option /OA.
const std::vector<platform::Text>& Params() {
  static const std::vector<platform::Text> quiet{"/OA"};
  static const std::vector<platform::Text> none;
  return demoState.HideInfo ? quiet : none;
}

// The run reads the time once at its start; that is the simulated time until a step moves it.
platform::Time ReadTime() {
  const platform::Time time = platform::GetSystemTime();
  demoState.simulatedTime = time;
  return time;
}

// The step lands on the simulated clock, never on the PC clock.
bool StepTime(uint16_t hour, uint16_t minute, uint16_t second, uint16_t hundredths) {
  demoState.simulatedTime = platform::Time{hour, minute, second, hundredths};
  return true;
}

bool StepDate(uint16_t year, uint16_t month, uint16_t day) {
  if (demoState.dateStoreEnabled) demoState.simulatedDate = SimulatedDate{year, month, day};
  return true;
}

common::CorrectionRecord OpenRecord(const platform::Text&, common::Moment& lastCorrectionStamp) {
  lastCorrectionStamp = demoState.lastCorrectionStamp;
  return demoState.simulatedRecord;
}

// Nothing is written back and the step is not counted; only a summer/winter switch stays.
void SaveRecord(const common::CorrectionRecord& record) {
  demoState.simulatedRecord.summerTime = record.summerTime;
}

platform::Text FindCalculator(const platform::Text&) { return "JUSTAKT.EXE"; }

int RunCalculator(const platform::Text&, uint16_t& exitStatus) {
  RunSimulatedCalculator();
  exitStatus = 0;
  return 0;
}

}  // namespace

void SimulatedCorrectionRun() {
  corrector::Environment env;
  env.programParams = Params;
  env.getSystemDate = SimulatedDateToday;
  env.getSystemTime = ReadTime;
  env.setSystemDate = StepDate;
  env.setSystemTime = StepTime;
  env.openRecord = OpenRecord;
  env.saveRecord = SaveRecord;
  env.findCalculator = FindCalculator;
  env.runCalculator = RunCalculator;
  env.elapsedMinutes = ElapsedMinutesUnchecked;
  corrector::Display display = corrector::StartDisplay(corrector::DemoScreens());
  corrector::CorrectionRun(display, env);
  platform::WaitMilliseconds(kAfterRunMs);
}

}  // namespace demo
