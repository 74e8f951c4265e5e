#pragma once
// Inside the platform: a DOS directory keeps the stamp of its making when entries come and go,
// while the host renews a folder's mtime at every such change. Whatever adds, renames or removes
// an entry holds a KeepFolderStamp for the entry's folder while it does so.

#include <sys/stat.h>

#include <cstdint>
#include <string>

namespace platform::internal {

class KeepFolderStamp {
 public:
  // Keeps the mtime of the folder that holds `entryHostPath`.
  explicit KeepFolderStamp(const std::string& entryHostPath);
  ~KeepFolderStamp();
  KeepFolderStamp(const KeepFolderStamp&) = delete;
  KeepFolderStamp& operator=(const KeepFolderStamp&) = delete;

 private:
  std::string folder_;
  bool known_ = false;
  struct timespec mtime_ {};
};

// The host folder that holds `hostPath` ("." for a bare name).
std::string FolderOf(const std::string& hostPath);

// Gives a host entry the mtime of a wall-clock time in ms, in the two-second steps of a stamp.
bool StampHostEntry(const std::string& hostPath, int64_t wallClockMs);

}  // namespace platform::internal
