#include "corrector/environment.h"

#include "common/data_file.h"
#include "screenkit/kit.h"
#include "screenkit/text_limit.h"

namespace corrector {

namespace {

constexpr size_t kCalculatorPathLimit = 79;

// The data file stays open from OpenCorrectorDataFile to the save (or to the program's end).
struct DataFileState {
  common::DataFile file;
};
DataFileState dataFileState;

const common::DataFileMessages& CorrectorMessages() {
  static const common::DataFileMessages messages{
      "Taktwerk.dat nicht gefunden.\r\nInstallt ausf\x81hren!",
      "Kann taktwerk.dat nicht \x94" "ffnen",
      "Taktwerk.dat defekt",
  };
  return messages;
}

void CorrectorFatal(const platform::Text& text) { screenkit::FatalError(text); }

}  // namespace

common::CorrectionRecord OpenCorrectorDataFile(const platform::Text& programDir,
                                               common::Moment& lastCorrectionStamp) {
  dataFileState = DataFileState{};
  const common::CorrectionRecord record =
      common::OpenDataFile(programDir, CorrectorMessages(), CorrectorFatal, dataFileState.file);

  uint32_t stamp = 0;
  platform::GetFileStamp(dataFileState.file.file, stamp);  // a failure leaves stamp 0
  platform::Date date;
  platform::Time time;
  platform::UnpackStamp(stamp, date, time);
  lastCorrectionStamp = common::MomentOf(date, time);
  return record;
}

void SaveCorrectorDataFile(const common::CorrectionRecord& record) {
  common::SaveDataFile(dataFileState.file, record);
}

platform::Text FindCalculator(const platform::Text& programDir) {
  return screenkit::CutText(platform::SearchFile("Justakt.exe", programDir), kCalculatorPathLimit);
}

int RunCalculator(const platform::Text& path, uint16_t& exitStatus) {
  // The window and colours are the corrector's own, whatever the calculator leaves behind; the
  // cursor is the screen's and stays where the calculator left it.
  const platform::Rect window = platform::GetTextWindow();
  const uint8_t attr = platform::GetTextAttr();
  const int errorCode = platform::RunChildProgram(path, "");
  exitStatus = errorCode > 0 ? 0 : platform::ChildExitCode();

  const platform::Rect childWindow = platform::GetTextWindow();
  const int column = childWindow.left + platform::WhereX() - 1;
  const int row = childWindow.top + platform::WhereY() - 1;
  platform::SetTextWindow(window.left, window.top, window.right, window.bottom);
  platform::SetTextAttr(attr);
  if (column >= window.left && column <= window.right && row >= window.top && row <= window.bottom) {
    platform::GotoXY(static_cast<uint8_t>(column - window.left + 1),
                     static_cast<uint8_t>(row - window.top + 1));
  }
  return errorCode;
}

}  // namespace corrector
