#include "tests/calculator/scenario.h"

#include <sys/stat.h>

#include <algorithm>
#include <ctime>

#include "calculator/calculator.h"

namespace calculator_test {

namespace {

std::string gReadOnlyPath;

class ReadOnlyAtSave : public calculator::MachineEnvironment {
 public:
  void SaveRecord(const common::CorrectionRecord& record) override {
    chmod(gReadOnlyPath.c_str(), S_IRUSR | S_IRGRP | S_IROTH);
    MachineEnvironment::SaveRecord(record);
  }
};

int ReadOnlyAtSaveMain() {
  ReadOnlyAtSave env;
  return calculator::RunCalculatorProgram(env, calculator::CalculatorScreens());
}

}  // namespace

void CalculatorScenario::WriteRecord(const common::CorrectionRecord& record) {
  machine_.WriteFile(kDataFile, testing_support::RecordFileBytes(record));
}

platform::RunResult CalculatorScenario::Run(const std::string& keys, const std::string& clock) {
  return platform::RunInProcess(machine_.Options(kProgram, keys, clock),
                                calculator::CalculatorMain);
}

platform::RunResult CalculatorScenario::RunWithReadOnlyAtSave(const std::string& keys,
                                                              const std::string& clock) {
  gReadOnlyPath = machine_.HostPath(kDataFile);
  return platform::RunInProcess(machine_.Options(kProgram, keys, clock), ReadOnlyAtSaveMain);
}

common::CorrectionRecord CalculatorScenario::SavedRecord() const {
  return testing_support::RecordOfFile(FileBytes());
}

std::string CalculatorScenario::MachineClock() const {
  platform::Date date;
  platform::Time time;
  if (!platform::ReadMachineClock(machine_.dir(), date, time)) return "no clock";
  return platform::FormatClockText(date, time);
}

uint32_t CalculatorScenario::FileStamp() const {
  struct stat info {};
  if (stat(machine_.HostPath(kDataFile).c_str(), &info) != 0) return 0;
  // The stamp is the PC's wall-clock time stored as UTC.
  std::tm parts{};
  const time_t seconds = info.st_mtime;
  gmtime_r(&seconds, &parts);
  platform::Date date;
  date.year = static_cast<uint16_t>(parts.tm_year + 1900);
  date.month = static_cast<uint16_t>(parts.tm_mon + 1);
  date.day = static_cast<uint16_t>(parts.tm_mday);
  platform::Time time;
  time.hour = static_cast<uint16_t>(parts.tm_hour);
  time.minute = static_cast<uint16_t>(parts.tm_min);
  time.second = static_cast<uint16_t>(parts.tm_sec);
  return platform::PackStamp(date, time);
}

void CalculatorScenario::ExpectStageZeroInMemoryOnly(const std::string& keys,
                                                     const std::string& clock,
                                                     const std::vector<uint8_t>& fileBefore) {
  platform::RunResult result = Run(keys + " ", clock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_TRUE(ScreenShows(result, "Korrektur manuell ver\u00e4ndern")) << result.screen;
  EXPECT_FALSE(ScreenShows(result, "Werte zuletzt gesetzt am")) << result.screen;
  result = Run(keys + " <Esc>", clock);
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(FileBytes(), fileBefore);
}

}  // namespace calculator_test
