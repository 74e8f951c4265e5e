#pragma once
// DOS paths onto the host: drive letter, current directory, '.' and '..', names compared without
// regard to case against the drive's folder. Symbolic links count as missing, so no DOS path
// reaches a host file outside the machine's drives.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/dos/dos_names.h"
#include "platform/services.h"

namespace platform::internal {

// Host folder of a drive (1 = A:, 3 = C:): a mount, the machine's own drive folder (C: always),
// or empty when the drive is neither present nor mounted.
std::string DriveRoot(uint8_t drive);

enum class EntryKind : uint8_t { kMissing, kFile, kDirectory, kOther };

struct Location {
  int error = kOk;  // kInvalidDrive or kPathNotFound when the directory part fails
  uint8_t drive = 3;
  std::vector<Text> dirs;  // the directories from the drive's root down to `name`, upper case
  Text name;               // the last part as spelled, cut to 8.3; empty for the root itself
  bool nameValid = true;   // false: `name` holds characters DOS or the host cannot store
  Device device = Device::kNone;  // the name is a device's: no host entry stands for it
  std::string hostDir;            // host folder that holds `name`
  std::string hostPath;  // host path of `name`: the existing entry, or the new one as spelled
  EntryKind kind = EntryKind::kMissing;

  bool IsFile() const;   // the path names an existing file
  Text DosPath() const;  // absolute and upper case, "C:\TAKTWERK\X.DAT"
  Text DosDir() const;   // "\TAKTWERK" including `name`, "\" for the root
};

// Resolves a DOS path against the running program's drives and current directories. Every part
// is cut to 8.3 first; a directory part that is no name or a device's is not found.
Location Locate(const Text& path);

// Whether anything is at the host path, a symbolic link included (which Locate counts as missing).
bool HostEntryExists(const std::string& hostPath);

Text DosUpperCase(const Text& text);
bool ValidDosName(const Text& name);

}  // namespace platform::internal

namespace platform::internal {

// The packed stamp of a wall-clock time (a host mtime read as UTC), clamped to what a stamp holds.
uint32_t StampOfWallClockMs(int64_t ms);

// A drive's capacity limit for tests (0: none), and the free bytes under it (limit minus the
// bytes under the drive's folder).
uint64_t DriveCapacityLimit(uint8_t drive);
uint64_t DriveFreeUnderLimit(uint8_t drive);
// Drops what the files know of the drives' used bytes (after another process wrote to them).
void ForgetDriveUse();

}  // namespace platform::internal
