// Temporary files (DOS function 5Ah): made at once under a name of their own, with a claim that
// takes them away after a program that dies (shadow_file.h).

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/dos/clock.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/open_files.h"
#include "platform/fault_injection.h"
#include "platform/machine/folder_stamp.h"
#include "platform/machine/shadow_file.h"

namespace platform {

DosError CreateTempFile(const Text& directory, File& file, Text& path) {
  file.handle = -1;
  path.clear();
  const char last = directory.empty() ? '\0' : directory.back();
  const Text dir = last == '\\' || last == '/' || last == ':' ? directory : directory + "\\";
  // As DOS does, names from the clock, the next one while a name is taken.
  const Time now = GetSystemTime();
  uint32_t seed = ((now.hour * 60u + now.minute) * 60u + now.second) * 100u + now.hundredths;
  for (int tries = 0; tries < 100; ++tries, ++seed) {
    char name[9];
    std::snprintf(name, sizeof name, "%08X", static_cast<unsigned>(seed));
    const internal::Location where = internal::Locate(dir + name);
    if (where.error != kOk || where.device != internal::Device::kNone) return kPathNotFound;
    if (where.kind != internal::EntryKind::kMissing || internal::HostEntryExists(where.hostPath))
      continue;
    if (DosError refused = fault_injection::AtStep(fault_injection::FileStep::kCreate))
      return refused;
    // The claim first: a program killed between the two leaves a claim that names no file.
    if (!internal::ClaimTempFile(where.hostPath)) return internal::HostError(errno);
    int fd;
    {
      const internal::KeepFolderStamp keep(where.hostPath);
      const mode_t mask = umask(0);
      umask(mask);
      fd = open(where.hostPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0666 & ~mask);
    }
    if (fd < 0) {
      const int error = errno;
      internal::ReleaseTempFile(where.hostPath);
      if (error == EEXIST) continue;  // another program took the name meanwhile
      return internal::HostError(error);
    }
    close(fd);
    internal::StampHostEntry(where.hostPath, internal::ClockNowMs());
    path = where.DosPath();
    const DosError opened = OpenFile(path, FileAccess::kReadWrite, file);
    if (opened != kOk) path.clear();
    return opened;
  }
  return kAccessDenied;  // every name tried is taken
}

}  // namespace platform
