// Folder stamps that stay what they were when a program changes the folder's entries.

#include "platform/machine/folder_stamp.h"

#include <fcntl.h>

#include "platform/core/civil_calendar.h"

namespace platform::internal {

std::string FolderOf(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  return slash == std::string::npos ? std::string(".") : hostPath.substr(0, slash);
}

KeepFolderStamp::KeepFolderStamp(const std::string& entryHostPath)
    : folder_(FolderOf(entryHostPath)) {
  struct stat info;
  known_ = stat(folder_.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
  if (known_) mtime_ = info.st_mtim;
}

KeepFolderStamp::~KeepFolderStamp() {
  if (!known_) return;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = mtime_;
  utimensat(AT_FDCWD, folder_.c_str(), times, 0);  // a folder gone meanwhile has no stamp to keep
}

bool StampHostEntry(const std::string& hostPath, int64_t wallClockMs) {
  int64_t seconds = FloorDiv(wallClockMs, 1000);
  seconds -= ((seconds % 2) + 2) % 2;
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = 0;
  return utimensat(AT_FDCWD, hostPath.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

}  // namespace platform::internal
