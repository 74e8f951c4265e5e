#include "corrector/start_calculator.h"

#include "common/number_text.h"
#include "screenkit/kit.h"

namespace corrector {

bool CalculatorDue(uint8_t calibrationStage, double minutesSinceSet, uint16_t correctionCount) {
  switch (calibrationStage) {
    case 0: return true;
    case 1: return minutesSinceSet > kMinutesBeforeFactor;
    case 2: return correctionCount >= kStepsBeforeDelay;
    default: return false;
  }
}

bool InMidnightWindow(int32_t hour, int32_t minute) {
  return (hour == 23 && minute >= 55) || (hour == 0 && minute <= 5);
}

void StartCalculator(const RunState& run, const Display& display, Environment& env) {
  const common::CorrectionRecord& record = run.record;
  if (!CalculatorDue(record.calibrationStage, run.minutesSinceSet, record.correctionCount)) return;
  if (InMidnightWindow(run.now.hour, run.now.minute)) return;

  const ScreenProfile& profile = display.profile;
  if (record.calibrationStage > 0) platform::WaitMilliseconds(profile.calculatorWaitMs);
  platform::ClearWindow();
  platform::WriteLine("Justakt zum Berechnen der Korrekturwerte..");
  CalculatorTones(display);
  platform::WaitMilliseconds(profile.calculatorWaitMs);

  const platform::Text path = env.FindCalculator(run.programDir);
  if (path.empty()) screenkit::FatalError("Justakt.exe nicht gefunden");

  const CalculatorRun calculator = env.RunCalculator(path);
  const platform::DosError errorCode = calculator.errorCode;

  if (!display.options.quietMode) ShowStartScreen(display);
  platform::WriteLine(profile.backFromCalculator);
  const bool failed = errorCode > 0 || calculator.exitStatus != 0;
  if (failed) {
    if (errorCode > 0) platform::WriteLine("(Dos error #" + common::IntegerText(errorCode) + ")");
    platform::WriteLine("Justakt wurde vorzeitig oder mit <esc>");
    platform::WriteLine("beendet.");
    screenkit::MessageWaitKey(
        "Beliebige Taste dr\x81"
        "cken!");
  } else {
    platform::WriteLine("Justakt erfolgreich ausgef\x81hrt.");
  }
}

}  // namespace corrector
