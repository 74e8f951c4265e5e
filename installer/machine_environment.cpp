#include "common/correction_record.h"
#include "installer/autoexec_rules.h"
#include "installer/environment.h"

namespace installer {

namespace {

using platform::DosError;
using platform::IgnoreResult;

const char kAutoexec[] = "c:\\autoexec.bat";
const char kBackup[] = "c:\\autoexec.coc";

TextReader FileText(platform::TextFile& file) {
  TextReader reader;
  reader.next = [&file](uint8_t& byte) {
    platform::DosError result = platform::kOk;
    if (platform::ReadTextByte(file, byte, result)) return ByteRead::kByte;
    return result == platform::kOk ? ByteRead::kEnd : ByteRead::kFailed;
  };
  return reader;
}

bool WriteWhole(platform::File file, const uint8_t* bytes, uint32_t count) {
  uint32_t written = 0;
  return platform::WriteBlock(file, bytes, count, written) == platform::kOk && written == count;
}

enum class Backup : uint8_t { kMade, kThere, kNotWritten };

// The backup is a copy, every byte and the stamp, so that C:\AUTOEXEC.BAT never goes missing:
// a file reaches the disk whole at its close, and the new start-up file then replaces the old
// one in one step.
Backup CopyToBackup() {
  platform::File existing;
  if (platform::OpenFile(kBackup, platform::FileAccess::kRead, existing) == platform::kOk) {
    IgnoreResult(platform::CloseFile(existing), "only looked for");
    return Backup::kThere;
  }
  platform::File source;
  if (platform::OpenFile(kAutoexec, platform::FileAccess::kRead, source) != platform::kOk) {
    return Backup::kNotWritten;
  }
  platform::File copy;
  if (platform::CreateFile(kBackup, copy) != platform::kOk) {
    IgnoreResult(platform::CloseFile(source), "only read");
    return Backup::kThere;
  }
  bool copied = true;
  uint8_t block[4096];
  for (;;) {
    uint32_t got = 0;
    if (platform::ReadBlock(source, block, sizeof block, got) != platform::kOk) copied = false;
    if (!copied || got == 0) break;
    if (!WriteWhole(copy, block, got)) copied = false;
  }
  uint32_t stamp = 0;
  copied = copied && platform::GetFileStamp(source, stamp) == platform::kOk &&
           platform::SetFileStamp(copy, stamp) == platform::kOk;
  IgnoreResult(platform::CloseFile(source), "only read");
  copied = platform::CloseFile(copy) == platform::kOk && copied;
  if (!copied) {
    IgnoreResult(platform::DeleteFile(kBackup), "a refused close left no file");
    return Backup::kNotWritten;
  }
  return Backup::kMade;
}

bool WriteNewAutoexec(const std::vector<uint8_t>& text) {
  platform::File file;
  if (platform::CreateFile(kAutoexec, file) != platform::kOk) return false;
  const bool written = WriteWhole(file, text.data(), static_cast<uint32_t>(text.size()));
  return platform::CloseFile(file) == platform::kOk && written;
}

bool StampOf(const Text& path, uint32_t& stamp) {
  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kRead, file) != platform::kOk) return false;
  const bool stamped = platform::GetFileStamp(file, stamp) == platform::kOk;
  IgnoreResult(platform::CloseFile(file), "only read");
  return stamped;
}

}  // namespace

int32_t MachineEnvironment::FreeBytes(uint8_t drive) { return platform::DiskFree(drive); }

DirectoryProbe MachineEnvironment::ProbeDirectory(const Text& path) {
  Text remembered;
  IgnoreResult(platform::GetCurrentDirectory(0, remembered), "a failure shows in the way back");
  const bool missing = platform::ChangeDirectory(path) != platform::kOk;
  if (platform::ChangeDirectory(remembered) != platform::kOk) return DirectoryProbe::kDriveNotReady;
  return missing ? DirectoryProbe::kMissing : DirectoryProbe::kPresent;
}

TargetDirectory MachineEnvironment::PrepareDirectory(const Text& path, bool mayCreate) {
  switch (ProbeDirectory(path)) {
    case DirectoryProbe::kPresent: return TargetDirectory::kPresent;
    case DirectoryProbe::kDriveNotReady: return TargetDirectory::kDriveNotReady;
    case DirectoryProbe::kMissing: break;
  }
  if (!mayCreate) return TargetDirectory::kMissing;
  return platform::MakeDirectory(path) == platform::kOk ? TargetDirectory::kCreated
                                                        : TargetDirectory::kNotCreated;
}

void MachineEnvironment::EnterDirectory(const Text& path) {
  IgnoreResult(platform::ChangeDirectory(path), "the copies name the full target path");
}

// Missing: the list stays absent and the copy of IC.DAT itself reports it.
CheckListRead MachineEnvironment::ReadCheckList(const Text& path) {
  checkList_ = CheckList{};
  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kRead, file) != platform::kOk) {
    return CheckListRead::kAbsent;
  }
  uint32_t size = 0;
  std::vector<uint8_t> bytes;
  bool readable = platform::GetFileSize(file, size) == platform::kOk && size <= kCheckListMaxBytes;
  if (readable) {
    bytes.resize(size);
    uint32_t bytesRead = 0;
    readable = platform::ReadBlock(file, bytes.data(), size, bytesRead) == platform::kOk &&
               bytesRead == size;
  }
  IgnoreResult(platform::CloseFile(file), "only read");
  const auto entries = readable ? ParseCheckList(bytes) : std::nullopt;
  if (!entries) return CheckListRead::kDamaged;
  checkList_.present = true;
  checkList_.entries = *entries;
  return CheckListRead::kRead;
}

bool MachineEnvironment::CheckListAccepts(const Text& name, uint32_t crc, uint32_t size) {
  return installer::CheckListAccepts(checkList_, name, crc, size);
}

bool MachineEnvironment::OpenSource(const Text& path) {
  return platform::OpenFile(path, platform::FileAccess::kRead, source_) == platform::kOk;
}

uint32_t MachineEnvironment::SourceSize() {
  uint32_t size = 0;
  IgnoreResult(platform::GetFileSize(source_, size), "a failure shows 0 bytes");
  return size;
}

bool MachineEnvironment::CreateTarget(const Text& path) {
  if (platform::CreateFile(path, target_) == platform::kOk) return true;
  IgnoreResult(platform::CloseFile(source_), "only read");
  return false;
}

CopiedBlocks MachineEnvironment::CopyBlocks(bool writing) {
  CopiedBlocks copied;
  uint32_t bytesRead = 0, bytesWritten = 0;
  do {
    if (platform::ReadBlock(source_, buffer_, kCopyBlockSize, bytesRead) != platform::kOk) {
      copied.end = CopyEnd::kUnreadable;
      return copied;
    }
    copied.crc = UpdateCheckValue(copied.crc, buffer_, bytesRead);
    copied.total += bytesRead;
    bytesWritten = bytesRead;
    if (writing && bytesRead > 0) {
      if (platform::WriteBlock(target_, buffer_, bytesRead, bytesWritten) != platform::kOk) {
        bytesWritten = 0;
      }
    }
  } while (bytesRead > 0 && bytesWritten == bytesRead);
  if (bytesWritten < bytesRead) {
    IgnoreResult(platform::CloseFile(source_), "only read");
    IgnoreResult(platform::CloseFile(target_), "the full disk is reported; the part written stays");
    copied.end = CopyEnd::kDiskFull;
  }
  return copied;
}

bool MachineEnvironment::StampAndClose(const Text& targetPath, bool writing) {
  uint32_t stamp = 0;
  const bool stamped = platform::GetFileStamp(source_, stamp) == platform::kOk;
  IgnoreResult(platform::CloseFile(source_), "only read");
  if (!writing) return true;
  if (stamped) IgnoreResult(platform::SetFileStamp(target_, stamp), "else the time of the copy");
  IgnoreResult(platform::CloseFile(target_), "opening it again is the check");
  platform::File reopened;
  if (platform::OpenFile(targetPath, platform::FileAccess::kRead, reopened) != platform::kOk) {
    return false;
  }
  IgnoreResult(platform::CloseFile(reopened), "only opened");
  return true;
}

bool MachineEnvironment::DeleteFile(const Text& path) {
  return platform::DeleteFile(path) == platform::kOk;
}

DataFileCheck MachineEnvironment::CheckDataFile(const Text& path) {
  platform::File file;
  if (platform::OpenFile(path, platform::FileAccess::kReadWrite, file) != platform::kOk) {
    return DataFileCheck::kMissing;
  }
  common::RecordBytes bytes{};
  uint32_t bytesRead = 0;
  const DosError result = platform::ReadBlock(file, bytes.data(), common::kRecordSize, bytesRead);
  IgnoreResult(platform::CloseFile(file), "nothing written: the stamp stays");
  if (result != platform::kOk || bytesRead != common::kRecordSize) return DataFileCheck::kDamaged;
  return DataFileCheck::kSound;
}

bool MachineEnvironment::WriteNewDataFile(const Text& path, const Text& stampFrom) {
  const common::RecordBytes bytes = common::PackRecord(common::CorrectionRecord{});
  uint32_t stamp = 0;
  const bool haveStamp = StampOf(stampFrom, stamp);
  platform::File file;
  if (platform::CreateFile(path, file) != platform::kOk) return false;
  uint32_t bytesWritten = 0;
  const DosError result =
      platform::WriteBlock(file, bytes.data(), common::kRecordSize, bytesWritten);
  IgnoreResult(platform::CloseFile(file), "the written count is the check");
  if (result != platform::kOk || bytesWritten != common::kRecordSize) return false;
  if (haveStamp) {
    if (platform::OpenFile(path, platform::FileAccess::kReadWrite, file) != platform::kOk) {
      return false;
    }
    IgnoreResult(platform::SetFileStamp(file, stamp), "else the time of its creation");
    IgnoreResult(platform::CloseFile(file), "only stamped");
  }
  return true;
}

StartupUpdate MachineEnvironment::UpdateStartupFile(const Text& targetDir, bool hideInfo) {
  platform::TextFile file;
  if (platform::OpenTextFile(kAutoexec, file) != platform::kOk) return StartupUpdate::kCannotOpen;
  AutoexecScan scan;
  {
    TextReader reader = FileText(file);
    scan = ScanAutoexec(reader);
  }
  if (scan.failed) return StartupUpdate::kUnreadable;
  IgnoreResult(platform::CloseTextFile(file), "only read");
  if (scan.entryFound) return StartupUpdate::kEntryPresent;
  if (platform::OpenTextFile(kAutoexec, file) != platform::kOk) return StartupUpdate::kUnreadable;
  AutoexecBuffer buffer;
  {
    TextReader reader = FileText(file);
    buffer = FillAutoexecBuffer(reader, scan.insertAfter);
  }
  IgnoreResult(platform::CloseTextFile(file), "only read");
  if (buffer.failed) return StartupUpdate::kUnreadable;
  if (buffer.full) return StartupUpdate::kTooLarge;
  switch (CopyToBackup()) {
    case Backup::kThere: return StartupUpdate::kBackupExists;
    case Backup::kNotWritten: return StartupUpdate::kNotWritten;
    case Backup::kMade: break;
  }
  if (WriteNewAutoexec(ComposeAutoexec(buffer, InsertedBlock(targetDir, hideInfo)))) {
    return StartupUpdate::kEntered;
  }
  // AUTOEXEC.BAT stays as it was; a backup made for nothing would stop the next installation.
  IgnoreResult(platform::DeleteFile(kBackup), "one left behind only asks for a rename");
  return StartupUpdate::kNotWritten;
}

}  // namespace installer
