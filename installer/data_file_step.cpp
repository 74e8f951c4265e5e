#include "common/correction_record.h"
#include "installer/installer_flow.h"
#include "screenkit/kit.h"

namespace installer {

using namespace screenkit;

namespace {

constexpr uint32_t kDataFileWaitMs = 1000;

void CheckExistingDataFile() {
  platform::File file;
  if (platform::OpenFile(state.TargetDir + "\\Taktwerk.dat", platform::FileAccess::kReadWrite,
                         file) != platform::kOk) {
    ReportError("TAKTWERK.DAT nicht gefunden");
    return;
  }
  common::RecordBytes bytes{};
  uint32_t bytesRead = 0;
  const int result = platform::ReadBlock(file, bytes.data(), common::kRecordSize, bytesRead);
  if (result != platform::kOk || bytesRead != common::kRecordSize) FatalError("TAKTWERK.DAT defekt");
  platform::CloseFile(file);  // nothing written: the stamp stays
}

void WriteNewDataFile() {
  platform::WriteLine(" TAKTWERK.DAT wird erstellt... ");
  platform::WaitMilliseconds(kDataFileWaitMs);
  const common::RecordBytes bytes = common::PackRecord(common::CorrectionRecord{});
  // The new file carries the stamp of IC.DAT; should IC.DAT not open here (it was read a
  // moment ago), the file keeps the time of its creation.
  uint32_t stamp = 0;
  bool haveStamp = false;
  platform::File checkList;
  if (platform::OpenFile(state.SourceDir + "\\ic.dat", platform::FileAccess::kRead, checkList) ==
      platform::kOk) {
    haveStamp = platform::GetFileStamp(checkList, stamp) == platform::kOk;
    platform::CloseFile(checkList);
  }
  const Text path = state.TargetDir + "\\Taktwerk.dat";
  platform::File file;
  if (platform::CreateFile(path, file) != platform::kOk) {
    FatalError("TAKTWERK.DAT nicht initialisierbar");
  }
  uint32_t bytesWritten = 0;
  const int result = platform::WriteBlock(file, bytes.data(), common::kRecordSize, bytesWritten);
  platform::CloseFile(file);
  if (result != platform::kOk || bytesWritten != common::kRecordSize) {
    FatalError("TAKTWERK.DAT nicht initialisierbar");
  }
  if (haveStamp) {
    if (platform::OpenFile(path, platform::FileAccess::kReadWrite, file) != platform::kOk) {
      FatalError("TAKTWERK.DAT nicht initialisierbar");
    }
    platform::SetFileStamp(file, stamp);
    platform::CloseFile(file);
  }
}

}  // namespace

void CreateDataFile() {
  platform::ClearWindow();
  if (state.UpdateMode && state.SameDir) return;
  SetCursorVisible(false);
  if (state.UpdateMode) {
    CheckExistingDataFile();
    return;
  }
  WriteNewDataFile();
  SetCursorVisible(true);
}

}  // namespace installer
