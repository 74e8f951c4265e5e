// Files of the emulated PC: host files below the drive folders, with DOS stamps, read-only files
// and drive capacity limits, and the devices in their directories. Written bytes reach the file
// only at its close, through a shadow file (shadow_file.h); the handles that refer to an open
// file are open_files.h's.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/core/civil_calendar.h"
#include "platform/core/machine.h"
#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/open_files.h"
#include "platform/dos/program_life.h"
#include "platform/fault_injection.h"
#include "platform/machine/folder_stamp.h"
#include "platform/machine/machine_dir.h"
#include "platform/machine/shadow_file.h"

namespace fs = std::filesystem;

namespace platform {

namespace {

using fault_injection::FileStep;
using internal::Device;
using internal::HostError;
using internal::LookUp;
using internal::OpenEntry;

// The owner write bit decides, also for root, who could write anyway.
bool ReadOnly(const std::string& hostPath) {
  struct stat info;
  return lstat(hostPath.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

bool ExecutableName(const Text& name) {
  Text upper = internal::DosUpperCase(name);
  return upper.size() >= 4 && (upper.compare(upper.size() - 4, 4, ".EXE") == 0 ||
                               upper.compare(upper.size() - 4, 4, ".COM") == 0);
}

DosError SetHostStamp(int fd, int64_t wallClockMs) {
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(internal::FloorDiv(wallClockMs, 1000));
  times[1].tv_nsec = 0;
  return futimens(fd, times) == 0 ? kOk : kAccessDenied;
}

// Two-second steps, as the directory entry holds them.
int64_t StampMs(int64_t wallClockMs) { return internal::FloorDiv(wallClockMs, 2000) * 2000; }

// The stamp the close gives the file (ms of the wall clock): the one set, else the PC clock's
// now when the file was written; false when the close leaves the host's time as it is.
bool StampOnClose(const OpenEntry& entry, int64_t& ms) {
  if (entry.stampSet) {
    ms = entry.stampMs;
    return true;
  }
  if (!entry.written) return false;
  ms = StampMs(internal::ClockNowMs());
  return true;
}

uint64_t BytesUnder(const std::string& root) {
  uint64_t total = 0;
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(root, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code sizeError;
    if (internal::IsShadowName(it->path().filename().string())) continue;
    if (it->is_regular_file(sizeError) && !it->is_symlink(sizeError)) {
      uint64_t size = it->file_size(sizeError);
      if (!sizeError) total += size;
    }
  }
  return total;
}

// The bytes under a limited drive's folder: counted when a file of the drive first grows, then
// kept by what the program adds, so a copy in small blocks does not walk the drive at every
// block. Whatever else may change the drive (a create, a delete, a close, a child program)
// drops the count.
internal::DriveUse& UseOf(uint8_t drive) {
  return internal::TheMachine().files.driveUse[drive < 27 ? drive : 0];
}

void ForgetUse(uint8_t drive) { UseOf(drive) = internal::DriveUse(); }

// The drive as DOS sees it: the host's files, with each open shadow in place of its file.
uint64_t DriveBytes(uint8_t drive) {
  int64_t change = 0;
  for (const OpenEntry& entry : internal::OpenEntries()) {
    struct stat info;
    if (entry.handles == 0 || entry.fd < 0 || entry.drive != drive || entry.shadowPath.empty() ||
        fstat(entry.fd, &info) != 0) {
      continue;
    }
    change += static_cast<int64_t>(info.st_size) - static_cast<int64_t>(entry.replacedBytes);
  }
  const uint64_t host = BytesUnder(internal::DriveRoot(drive));
  if (change < 0)
    return host > static_cast<uint64_t>(-change) ? host - static_cast<uint64_t>(-change) : 0;
  return host + static_cast<uint64_t>(change);
}

uint64_t UsedBytes(uint8_t drive) {
  internal::DriveUse& use = UseOf(drive);
  if (!use.counted) {
    use.bytes = DriveBytes(drive);
    use.counted = true;
  }
  return use.bytes;
}

uint64_t FreeUnder(uint64_t limit, uint64_t used) { return used < limit ? limit - used : 0; }

// A device's handle: DOS opens devices in any directory that exists, with any access.
int OpenDevice(Device device, FileAccess access) {
  OpenEntry entry;
  entry.device = device;
  entry.access = access;
  return internal::AddEntry(entry);
}

}  // namespace

DosError OpenFile(const Text& path, FileAccess access, File& file) {
  file.handle = -1;
  internal::Location where = internal::Locate(path);
  if (where.error != kOk) return kPathNotFound;
  if (where.device != Device::kNone) {
    file.handle = OpenDevice(where.device, access);
    return kOk;
  }
  if (!where.IsFile()) return kFileNotFound;
  if (access != FileAccess::kRead && ReadOnly(where.hostPath)) return kAccessDenied;
  if (access != FileAccess::kRead) {
    if (DosError refused = fault_injection::AtStep(FileStep::kOpenForWriting)) return refused;
  }
  // Read access even for writing: the shadow starts as a copy of the file.
  int fd = open(where.hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return HostError(errno);
  if (access != FileAccess::kRead &&
      faccessat(AT_FDCWD, where.hostPath.c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT) {
    const DosError error = HostError(errno);
    close(fd);
    return error;
  }
  OpenEntry entry;
  entry.fd = fd;
  entry.access = access;
  entry.drive = where.drive;
  entry.hostPath = where.hostPath;
  struct stat info;
  if (fstat(fd, &info) == 0) entry.mode = info.st_mode & 07777;
  file.handle = internal::AddEntry(entry);
  return kOk;
}

DosError CreateFile(const Text& path, File& file) {
  file.handle = -1;
  internal::Location where = internal::Locate(path);
  if (where.error != kOk || !where.nameValid || where.name.empty()) return kPathNotFound;
  if (where.device != Device::kNone) {
    file.handle = OpenDevice(where.device, FileAccess::kReadWrite);  // no host file is made
    return kOk;
  }
  if (where.kind == internal::EntryKind::kDirectory || where.kind == internal::EntryKind::kOther)
    return kAccessDenied;
  if (where.kind == internal::EntryKind::kFile && ReadOnly(where.hostPath)) return kAccessDenied;
  // A symbolic link (which Locate counts as missing) is neither followed nor replaced.
  if (where.kind == internal::EntryKind::kMissing && internal::HostEntryExists(where.hostPath))
    return kAccessDenied;
  if (DosError refused = fault_injection::AtStep(FileStep::kCreate)) return refused;
  ForgetUse(where.drive);
  OpenEntry entry;
  entry.access = FileAccess::kReadWrite;
  entry.drive = where.drive;
  entry.written = true;
  entry.hostPath = where.hostPath;
  struct stat info;
  if (where.kind == internal::EntryKind::kFile && lstat(where.hostPath.c_str(), &info) == 0) {
    entry.mode = info.st_mode & 07777;
    entry.replacedBytes = static_cast<uint64_t>(info.st_size);
  } else {
    const mode_t mask = umask(0);
    umask(mask);
    entry.mode = 0666 & ~mask;
  }
  // The host needs the bit to run a copied program; DOS runs any .EXE.
  if (ExecutableName(where.name)) entry.mode |= (entry.mode & 0444) >> 2;
  entry.fd = internal::OpenShadow(where.hostPath, entry.mode, -1, entry.shadowPath);
  if (entry.fd < 0) return HostError(errno);
  file.handle = internal::AddEntry(entry);
  return kOk;
}

DosError ReadBlock(File file, void* buffer, uint32_t count, uint32_t& bytesRead) {
  bytesRead = 0;
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  if (entry->access == FileAccess::kWrite) return kAccessDenied;
  if (entry->device != Device::kNone)
    return internal::ReadDevice(entry->device, buffer, count, bytesRead);
  char* bytes = static_cast<char*>(buffer);
  while (bytesRead < count) {
    ssize_t got = read(entry->fd, bytes + bytesRead, count - bytesRead);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return kDiskReadError;
    if (got == 0) break;
    bytesRead += static_cast<uint32_t>(got);
  }
  return kOk;
}

DosError WriteBlock(File file, const void* buffer, uint32_t count, uint32_t& bytesWritten) {
  bytesWritten = 0;
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  if (entry->access == FileAccess::kRead) return kAccessDenied;
  if (entry->device != Device::kNone) {
    internal::WriteDevice(entry->device, buffer, count);
    bytesWritten = count;
    return kOk;
  }
  if (DosError refused = fault_injection::AtStep(FileStep::kWrite)) return refused;
  if (DosError error = internal::EnsureShadow(*entry); error != kOk) return error;
  entry->written = true;
  uint32_t allowed = count;
  const uint64_t limit = internal::DriveCapacityLimit(entry->drive);
  bool sized = false;  // `size` holds the file's size before the write
  uint64_t size = 0;
  if (limit != 0) {
    struct stat info;
    off_t pos = lseek(entry->fd, 0, SEEK_CUR);
    sized = fstat(entry->fd, &info) == 0 && pos >= 0;
    if (sized) {
      size = static_cast<uint64_t>(info.st_size);
      uint64_t start = static_cast<uint64_t>(pos);
      if (start + count > size) {
        uint64_t reach =
            size + FreeUnder(limit, UsedBytes(entry->drive));  // the file may grow up to here
        allowed =
            reach <= start ? 0 : static_cast<uint32_t>(std::min<uint64_t>(count, reach - start));
      }
    }
  }
  DosError result = kOk;
  const char* bytes = static_cast<const char*>(buffer);
  while (bytesWritten < allowed) {
    ssize_t put = write(entry->fd, bytes + bytesWritten, allowed - bytesWritten);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0 && errno == ENOSPC) break;  // a full drive writes short
    if (put < 0) {
      result = kDiskWriteError;
      break;
    }
    if (put == 0) break;
    bytesWritten += static_cast<uint32_t>(put);
  }
  internal::DriveUse& use = UseOf(entry->drive);
  if (use.counted) {
    struct stat after;
    if (sized && fstat(entry->fd, &after) == 0) {
      uint64_t grown = static_cast<uint64_t>(after.st_size);
      if (grown > size) use.bytes += grown - size;
    } else {
      ForgetUse(entry->drive);
    }
  }
  return result;
}

DosError SeekFile(File file, uint32_t offset) {
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  if (entry->device != Device::kNone) return kOk;  // a device has no position
  return lseek(entry->fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? kDiskReadError : kOk;
}

DosError GetFileSize(File file, uint32_t& size) {
  size = 0;
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  if (entry->device != Device::kNone) return kOk;
  struct stat info;
  if (fstat(entry->fd, &info) != 0) return kDiskReadError;
  size = static_cast<uint32_t>(std::min<uint64_t>(static_cast<uint64_t>(info.st_size), UINT32_MAX));
  return kOk;
}

DosError GetFileStamp(File file, uint32_t& stamp) {
  stamp = 0;
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  // An open file that was written shows what its close will give, not the host's write time;
  // a device, the time of asking.
  int64_t ms = internal::ClockNowMs();
  if (entry->device == Device::kNone && !StampOnClose(*entry, ms)) {
    struct stat info;
    if (fstat(entry->fd, &info) != 0) return kDiskReadError;
    ms = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000;  // the wall-clock value read as UTC
  }
  stamp = internal::StampOfWallClockMs(ms);
  return kOk;
}

DosError SetFileStamp(File file, uint32_t stamp) {
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  if (entry->device != Device::kNone) return kOk;
  if (DosError refused = fault_injection::AtStep(FileStep::kSetStamp)) return refused;
  Date date;
  Time time;
  UnpackStamp(stamp, date, time);
  entry->stampSet = true;
  entry->stampMs = internal::WallClockMs(date, time);
  // A written file gets it with its bytes at the close; an unwritten one keeps its bytes.
  return entry->shadowPath.empty() ? SetHostStamp(entry->fd, entry->stampMs) : kOk;
}

DosError CloseFile(File& file) {
  OpenEntry* entry;
  if (DosError error = LookUp(file, entry); error != kOk) return error;
  const DosError result = internal::CloseHandle(file.handle);
  file.handle = -1;
  return result;
}

DosError DeleteFile(const Text& path) {
  internal::Location where = internal::Locate(path);
  if (where.error != kOk) return kPathNotFound;
  if (where.device != Device::kNone) return kAccessDenied;
  if (!where.nameValid || where.kind == internal::EntryKind::kMissing) return kFileNotFound;
  if (where.kind != internal::EntryKind::kFile || ReadOnly(where.hostPath)) return kAccessDenied;
  if (DosError refused = fault_injection::AtStep(FileStep::kDelete)) return refused;
  ForgetUse(where.drive);
  internal::KeepFolderStamp keep(where.hostPath);
  if (unlink(where.hostPath.c_str()) != 0) return HostError(errno);
  internal::ReleaseTempFile(where.hostPath);
  return kOk;
}

DosError RenameFile(const Text& from, const Text& to) {
  internal::Location source = internal::Locate(from);
  if (source.error != kOk) return kPathNotFound;
  if (source.device != Device::kNone) return kAccessDenied;
  if (!source.nameValid || source.kind == internal::EntryKind::kMissing) return kFileNotFound;
  if (source.name.empty()) return kAccessDenied;
  internal::Location target = internal::Locate(to);
  if (target.error != kOk || !target.nameValid || target.name.empty()) return kPathNotFound;
  if (target.drive != source.drive) return kNotSameDevice;
  if (target.device != Device::kNone) return kAccessDenied;
  if (target.kind != internal::EntryKind::kMissing || internal::HostEntryExists(target.hostPath))
    return kAccessDenied;
  if (DosError refused = fault_injection::AtStep(FileStep::kRename)) return refused;
  internal::KeepFolderStamp keepSource(source.hostPath);
  internal::KeepFolderStamp keepTarget(target.hostPath);
  return rename(source.hostPath.c_str(), target.hostPath.c_str()) == 0 ? kOk : HostError(errno);
}

namespace internal {

DosError HostError(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ELOOP:
    case EEXIST:
    case EISDIR:
    case ENOTEMPTY:
    case EINVAL: return kAccessDenied;
    case EMFILE:
    case ENFILE: return kTooManyOpenFiles;
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EXDEV: return kNotSameDevice;
    default: return kAccessDenied;
  }
}

uint32_t StampOfWallClockMs(int64_t ms) {
  // Outside what a stamp holds the value is clamped.
  Date first{1980, 1, 1, 2};
  Date last{2107, 12, 31, 0};
  Time midnight;
  Time lastSecond{23, 59, 58, 0};
  ms = std::max(ms, WallClockMs(first, midnight));
  ms = std::min(ms, WallClockMs(last, lastSecond));
  Date date;
  Time time;
  SplitWallClockMs(ms, date, time);
  return PackStamp(date, time);
}

uint64_t DriveCapacityLimit(uint8_t drive) {
  if (drive < 1 || drive > 26) return 0;
  return internal::CurrentMachineState().capacityBytes[drive - 1];
}

// A count kept while files are written is used; else the drive is walked afresh, so that
// free space asked before a copy sees whatever is on the drive now.
uint64_t DriveFreeUnderLimit(uint8_t drive) {
  const DriveUse& use = UseOf(drive);
  return FreeUnder(DriveCapacityLimit(drive), use.counted ? use.bytes : DriveBytes(drive));
}

void ForgetDriveUse() {
  for (uint8_t drive = 0; drive < 27; ++drive) ForgetUse(drive);
}

DosError EnsureShadow(OpenEntry& entry) {
  if (!entry.shadowPath.empty()) return kOk;
  std::string shadowPath;
  const int shadow = OpenShadow(entry.hostPath, entry.mode, entry.fd, shadowPath);
  if (shadow < 0) return errno == ENOSPC ? kDiskWriteError : HostError(errno);
  struct stat info;
  if (fstat(entry.fd, &info) == 0) entry.replacedBytes = static_cast<uint64_t>(info.st_size);
  close(entry.fd);
  entry.fd = shadow;
  entry.shadowPath = shadowPath;
  return kOk;
}

DosError CloseEntry(OpenEntry& entry) {
  DosError result = kOk;
  if (entry.borrowed) {
    close(entry.fd);  // the parent program's to finish
  } else if (entry.device == Device::kNone) {
    // A refused close frees the handle all the same; what was written is lost, the file stays.
    if (entry.access != FileAccess::kRead) result = fault_injection::AtStep(FileStep::kClose);
    int64_t stampMs = 0;
    if (!entry.shadowPath.empty()) {
      StampOnClose(entry, stampMs);
      if (result == kOk) result = fault_injection::AtStep(FileStep::kCommit);
      if (result != kOk) {
        DropShadow(entry.fd, entry.shadowPath);
      } else if (!CommitShadow(entry.fd, entry.shadowPath, entry.hostPath, stampMs)) {
        result = kDiskWriteError;
      }
    } else {
      if (result == kOk && StampOnClose(entry, stampMs)) result = SetHostStamp(entry.fd, stampMs);
      if (close(entry.fd) != 0 && result == kOk) result = kDiskWriteError;
    }
    ForgetUse(entry.drive);
  }
  entry = OpenEntry();
  return result;
}

void AbandonEntry(OpenEntry& entry) {
  if (entry.device != Device::kNone) return;
  if (entry.borrowed || entry.shadowPath.empty()) {
    close(entry.fd);
  } else {
    AbandonShadow(entry.fd, entry.shadowPath);
  }
  ForgetUse(entry.drive);
}

}  // namespace internal

}  // namespace platform
