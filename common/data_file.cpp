#include "common/data_file.h"

#include "common/number_text.h"

namespace common {
namespace {

const char kDataFileName[] = "taktwerk.dat";

// The fatal stop does not come back; should a faulty one do so, the program still ends rather
// than go on with no record.
[[noreturn]] void Stop(FatalStop fatal, const platform::Text& text) {
  fatal(text);
  platform::Halt(1);
}

// A failed save is a run-time error, as the run-time library reports an I/O error it was not
// asked to check: the number on the screen, the number as the exit code, nothing restored.
[[noreturn]] void RunTimeError(int errorNumber) {
  platform::WriteLine();
  platform::WriteLine("Runtime error " + IntegerText(errorNumber) + ".");
  platform::Halt(errorNumber);
}

}  // namespace

CorrectionRecord OpenDataFile(const platform::Text& programDir, const DataFileMessages& messages,
                              FatalStop fatal, DataFile& dataFile) {
  const platform::Text path = platform::SearchFile(kDataFileName, programDir);
  if (path.empty()) Stop(fatal, messages.notFound);

  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kReadWrite, file) != platform::kOk) {
    Stop(fatal, messages.cannotOpen);
  }

  RecordBytes bytes{};
  uint32_t bytesRead = 0;
  const platform::DosError result = platform::ReadBlock(file, bytes.data(), kRecordSize, bytesRead);
  const CorrectionRecord record = UnpackRecord(bytes);
  if (result != platform::kOk || bytesRead != kRecordSize || !RecordIsSound(record)) {
    platform::IgnoreResult(platform::CloseFile(file), "only read: its stamp stays");
    Stop(fatal, messages.defective);
  }

  dataFile.file = file;
  dataFile.path = path;
  return record;
}

void SaveDataFile(DataFile& dataFile, const CorrectionRecord& record) {
  // Reopening closes the handle of OpenDataFile first. That handle was only read from, so a
  // failure to close it loses nothing; the steps that count are the open, write and close below.
  if (dataFile.file.handle != -1) {
    platform::IgnoreResult(platform::CloseFile(dataFile.file), "only read from");
  }

  platform::File file;
  platform::DosError result =
      platform::OpenFile(dataFile.path, platform::FileAccess::kReadWrite, file);
  if (result != platform::kOk) RunTimeError(result);

  const RecordBytes bytes = PackRecord(record);
  uint32_t bytesWritten = 0;
  result = platform::WriteBlock(file, bytes.data(), kRecordSize, bytesWritten);
  if (result == platform::kOk && bytesWritten != kRecordSize) result = platform::kDiskWriteError;
  if (result != platform::kOk) {
    platform::IgnoreResult(platform::CloseFile(file), "the write's error is the one reported");
    RunTimeError(result);
  }

  result = platform::CloseFile(file);
  dataFile.file = file;
  if (result != platform::kOk) RunTimeError(result);
}

}  // namespace common
