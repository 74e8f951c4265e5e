#include "calculator/environment.h"

#include "calculator/state.h"
#include "common/data_file.h"
#include "screenkit/kit.h"

namespace calculator {

void SetClockToEnteredTime(const platform::Time& entered) {
  platform::SetSystemTime(entered.hour, entered.minute, entered.second, 20);
}

void SetClockDate(uint16_t year, uint16_t month, uint16_t day) {
  platform::SetSystemDate(year, month, day);
}

void OpenCalculatorDataFile() {
  const common::DataFileMessages messages{
      "taktwerk.dat nicht gefunden. Installt ausf\x81hren!",
      "Kann taktwerk.dat nicht \x94" "ffnen. Wird ev. bereits bearbeitet.",
      "Datendatei taktwerk.dat defekt",
  };
  // A fatal stop while opening must not leave the clock line drawing over its message.
  screenkit::kit.ClockLineEnabled = false;
  calc.record = common::OpenDataFile(platform::ProgramDir(), messages, screenkit::FatalError,
                                     calc.dataFile);
}

void SaveCalculatorDataFile() { common::SaveDataFile(calc.dataFile, calc.record); }

void LeaveCalculator() { screenkit::LeaveProgram(1); }

Variant CalculatorVariant() { return Variant{}; }

Variant DemoVariant() {
  Variant variant;
  variant.titleColumn = 21;
  variant.checkFactorInterval = false;
  variant.checkDelayCount = false;
  variant.factorReplacement = {true, 0.05, 5.678 / 1440};  // shown as 5.678 sek/Tag
  variant.delayReplacement = {true, 3.0, 1.234};
  return variant;
}

}  // namespace calculator
