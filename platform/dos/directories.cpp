// Directories and drives of the emulated PC: current drive and directories, free space, search.

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <algorithm>
#include <cerrno>

#include "platform/core/machine.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/path_texts.h"
#include "platform/machine/folder_stamp.h"

namespace platform {

namespace {

uint8_t DriveNumber(uint8_t drive) {
  return drive == 0 ? internal::TheMachine().run.currentDrive : drive;
}

}  // namespace

DosError MakeDirectory(const Text& path) {
  internal::Location where = internal::Locate(path);
  if (where.error != kOk || !where.nameValid) return kPathNotFound;
  if (where.name.empty() || where.device != internal::Device::kNone ||
      where.kind != internal::EntryKind::kMissing || internal::HostEntryExists(where.hostPath))
    return kAccessDenied;
  internal::KeepFolderStamp keep(where.hostPath);
  if (mkdir(where.hostPath.c_str(), 0777) != 0) return kAccessDenied;
  // A directory's stamp is the time of its making, on the PC clock; without it, it has the host's.
  internal::StampHostEntry(where.hostPath, internal::ClockNowMs());
  return kOk;
}

DosError ChangeDirectory(const Text& path) {
  internal::RunState& run = internal::TheMachine().run;
  if (path.empty()) return kPathNotFound;
  internal::Location where = internal::Locate(path);
  if (where.error == kInvalidDrive) return kInvalidDrive;
  bool selectsDrive = path.size() >= 2 && path[1] == ':';
  if (path.size() == 2 && selectsDrive) {
    run.currentDrive = where.drive;
    return kOk;
  }
  if (where.error != kOk || where.kind != internal::EntryKind::kDirectory) return kPathNotFound;
  run.currentDirs[where.drive] = where.DosDir();
  if (selectsDrive) run.currentDrive = where.drive;
  return kOk;
}

DosError GetCurrentDirectory(uint8_t drive, Text& directory) {
  directory.clear();
  uint8_t number = DriveNumber(drive);
  if (number < 1 || number > 26 || internal::DriveRoot(number).empty()) return kInvalidDrive;
  const std::string& current = internal::TheMachine().run.currentDirs[number];
  directory = std::string(1, static_cast<char>('A' + number - 1)) + ":";
  directory += current.empty() ? std::string("\\") : current;
  return kOk;
}

int32_t DiskFree(uint8_t drive) {
  constexpr uint64_t kMost = 2147483647;
  uint8_t number = DriveNumber(drive);
  if (number < 1 || number > 26) return -1;
  std::string root = internal::DriveRoot(number);
  if (root.empty()) return -1;
  if (internal::DriveCapacityLimit(number) != 0)
    return static_cast<int32_t>(std::min(internal::DriveFreeUnderLimit(number), kMost));
  struct statvfs info;
  if (statvfs(root.c_str(), &info) != 0) return -1;
  uint64_t bytes = static_cast<uint64_t>(info.f_bavail) * info.f_frsize;
  return static_cast<int32_t>(std::min(bytes, kMost));
}

bool IsPcFile(const Text& path) { return internal::Locate(path).IsFile(); }

}  // namespace platform
