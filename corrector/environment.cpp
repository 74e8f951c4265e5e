#include "corrector/environment.h"

#include "screenkit/kit.h"
#include "screenkit/text_limit.h"

namespace corrector {

namespace {

constexpr size_t kCalculatorPathLimit = 79;

const common::DataFileMessages& CorrectorMessages() {
  static const common::DataFileMessages messages{
      "Taktwerk.dat nicht gefunden.\r\nInstallt ausf\x81hren!",
      "Kann taktwerk.dat nicht \x94"
      "ffnen",
      "Taktwerk.dat defekt",
  };
  return messages;
}

void CorrectorFatal(const platform::Text& text) { screenkit::FatalError(text); }

}  // namespace

const std::vector<platform::Text>& MachineEnvironment::ProgramParams() {
  return platform::ProgramParams();
}

platform::Date MachineEnvironment::GetSystemDate() { return platform::GetSystemDate(); }

platform::Time MachineEnvironment::GetSystemTime() { return platform::GetSystemTime(); }

void MachineEnvironment::SetSystemDate(uint16_t year, uint16_t month, uint16_t day) {
  platform::SetSystemDate(year, month, day);
}

void MachineEnvironment::SetSystemTime(uint16_t hour, uint16_t minute, uint16_t second,
                                       uint16_t hundredths) {
  platform::SetSystemTime(hour, minute, second, hundredths);
}

OpenedRecord MachineEnvironment::OpenRecord(const platform::Text& programDir) {
  dataFile_ = common::DataFile{};
  OpenedRecord opened;
  opened.record = common::OpenDataFile(programDir, CorrectorMessages(), CorrectorFatal, dataFile_);

  uint32_t stamp = 0;
  platform::IgnoreResult(platform::GetFileStamp(dataFile_.file, stamp), "a failure leaves stamp 0");
  platform::Date date;
  platform::Time time;
  platform::UnpackStamp(stamp, date, time);
  opened.lastCorrectionStamp = common::MomentOf(date, time);
  return opened;
}

void MachineEnvironment::SaveRecord(const common::CorrectionRecord& record) {
  common::SaveDataFile(dataFile_, record);
}

platform::Text MachineEnvironment::FindCalculator(const platform::Text& programDir) {
  return screenkit::CutText(platform::SearchFile("Justakt.exe", programDir), kCalculatorPathLimit);
}

CalculatorRun MachineEnvironment::RunCalculator(const platform::Text& path) {
  // The window and colours are the corrector's own, whatever the calculator leaves behind; the
  // cursor is the screen's and stays where the calculator left it.
  const platform::Rect window = platform::GetTextWindow();
  const uint8_t attr = platform::GetTextAttr();
  CalculatorRun run;
  run.errorCode = platform::RunChildProgram(path, "");
  run.exitStatus = run.errorCode > 0 ? 0 : platform::ChildExitCode();

  const platform::Rect childWindow = platform::GetTextWindow();
  const int column = childWindow.left + platform::WhereX() - 1;
  const int row = childWindow.top + platform::WhereY() - 1;
  platform::SetTextWindow(window.left, window.top, window.right, window.bottom);
  platform::SetTextAttr(attr);
  if (column >= window.left && column <= window.right && row >= window.top &&
      row <= window.bottom) {
    platform::GotoXY(static_cast<uint8_t>(column - window.left + 1),
                     static_cast<uint8_t>(row - window.top + 1));
  }
  return run;
}

std::optional<int64_t> MachineEnvironment::ElapsedMinutes(const common::Moment& later,
                                                          const common::Moment& earlier) {
  return common::ElapsedMinutesAcrossYearEnd(later, earlier);
}

}  // namespace corrector
