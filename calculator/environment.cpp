#include "calculator/environment.h"

#include "calculator/rules.h"
#include "common/drift_factor.h"
#include "screenkit/kit.h"

namespace calculator {

platform::Date MachineEnvironment::ClockDate() { return platform::GetSystemDate(); }

platform::Time MachineEnvironment::ClockTime() { return platform::GetSystemTime(); }

platform::Time MachineEnvironment::SystemTime() { return platform::GetSystemTime(); }

void MachineEnvironment::SetClockTime(const platform::Time& entered, double) {
  platform::SetSystemTime(entered.hour, entered.minute, entered.second, 20);
}

void MachineEnvironment::SetClockDate(uint16_t year, uint16_t month, uint16_t day) {
  platform::SetSystemDate(year, month, day);
}

bool MachineEnvironment::MoveClock(double seconds) {
  const auto moved = CorrectedTime(platform::GetSystemTime(), seconds);
  if (!moved) return false;
  platform::SetSystemTime(moved->hour, moved->minute, moved->second, moved->hundredths);
  return true;
}

std::optional<int64_t> MachineEnvironment::ElapsedMinutes(const common::Moment& now,
                                                          const common::Moment& setTime) {
  return common::ElapsedMinutesAcrossYears(now, setTime);
}

common::CorrectionRecord MachineEnvironment::OpenRecord() {
  const common::DataFileMessages messages{
      "taktwerk.dat nicht gefunden. Installt ausf\x81hren!",
      "Kann taktwerk.dat nicht \x94"
      "ffnen. Wird ev. bereits bearbeitet.",
      "Datendatei taktwerk.dat defekt",
  };
  // A fatal stop while opening must not leave the clock line drawing over its message.
  screenkit::kit.ClockLineEnabled = false;
  return common::OpenDataFile(platform::ProgramDir(), messages, screenkit::FatalError, dataFile_);
}

void MachineEnvironment::SaveRecord(const common::CorrectionRecord& record) {
  common::SaveDataFile(dataFile_, record);
}

void MachineEnvironment::LeaveProgram() { screenkit::LeaveProgram(1); }

Profile CalculatorScreens() { return Profile{}; }

Profile DemoScreens() {
  Profile profile;
  profile.titleColumn = 21;
  profile.checkFactorInterval = false;
  profile.checkDelayCount = false;
  profile.factorReplacement = {true, 0.05, common::FactorPerMinute(5.678)};
  profile.delayReplacement = {true, 3.0, 1.234};
  return profile;
}

}  // namespace calculator
