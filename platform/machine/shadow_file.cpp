// Shadow files: written bytes and their stamp reach the host together, at the close.

#include "platform/machine/shadow_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <optional>
#include <set>

#include "platform/core/machine.h"
#include "platform/fault_injection.h"
#include "platform/machine/folder_stamp.h"

namespace platform::internal {

namespace {

// ".~tw:PID:N": the ':' keeps every DOS path away from it.
const char kShadowPrefix[] = ".~tw:";

const char kClaimMark[] = ":tmp:";

// What this process holds of the shadows' family. Their names carry its pid, so which of them
// are alive is the process's to say, whichever of its machines made them (two may share a
// mounted folder); the serial keeps the names apart.
struct ProcessShadows {
  std::set<std::string> live;  // shadows and claims that are neither put in place nor let go
  unsigned serial = 0;
};
ProcessShadows& Shadows() {
  static ProcessShadows shadows;
  return shadows;
}

// The running program's claims (FileState): the host path of each temporary file, and its
// claim's.
std::map<std::string, std::string>& OwnClaims() { return TheMachine().files.tempClaims; }

bool AllDigits(const std::string& text, size_t from, size_t to) {
  if (from >= to) return false;
  for (size_t i = from; i < to; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}

// The pid a shadow's name carries; 0 for a name that is not wholly of the shadows' shape
// (".~tw:PID:N", or a claim ".~tw:PID:tmp:NAME", whose NAME is then `claimed`), which is no
// shadow of ours and never removed.
pid_t OwnerOf(const std::string& hostName, std::string& claimed) {
  claimed.clear();
  const size_t start = sizeof kShadowPrefix - 1;
  const size_t colon = hostName.find(':', start);
  if (colon == std::string::npos || colon - start > 9 || !AllDigits(hostName, start, colon))
    return 0;
  if (hostName.compare(colon, sizeof kClaimMark - 1, kClaimMark) == 0) {
    claimed = hostName.substr(colon + sizeof kClaimMark - 1);
    if (claimed.empty() || claimed.find('/') != std::string::npos || claimed == "." ||
        claimed == "..")
      return 0;
  } else if (!AllDigits(hostName, colon + 1, hostName.size())) {
    return 0;
  }
  return static_cast<pid_t>(std::strtol(hostName.c_str() + start, nullptr, 10));
}

// A process that has ended but is not yet reaped (its parent died with it, say) owns nothing:
// it closed its files, the machine's lock among them, before it became a zombie.
bool Alive(pid_t pid) {
  if (kill(pid, 0) != 0 && errno != EPERM) return false;
  char path[32];
  std::snprintf(path, sizeof path, "/proc/%d/stat", static_cast<int>(pid));
  const int fd = open(path, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return true;
  char stat[512];
  const ssize_t got = read(fd, stat, sizeof stat - 1);
  close(fd);
  if (got <= 0) return true;
  stat[got] = '\0';
  const char* end = std::strrchr(stat, ')');
  return !(end && end[1] == ' ' && (end[2] == 'Z' || end[2] == 'X'));
}

bool OwnedHere(const std::string& path) { return Shadows().live.count(path) != 0; }

std::string ClaimPath(const std::string& hostPath) {
  const size_t slash = hostPath.rfind('/');
  const std::string name = slash == std::string::npos ? hostPath : hostPath.substr(slash + 1);
  return FolderOf(hostPath) + "/" + kShadowPrefix + std::to_string(getpid()) + kClaimMark + name;
}

bool CopyAll(int from, int to) {
  char block[16384];
  off_t offset = 0;
  for (;;) {
    const ssize_t got = pread(from, block, sizeof block, offset);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t put = 0; put < got;) {
      const ssize_t n = write(to, block + put, static_cast<size_t>(got - put));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      put += n;
    }
    offset += got;
  }
}

// A fault injected by a test: errno holds it.
bool Refused(int error) {
  if (error != 0) errno = error;
  return error != 0;
}

bool PutInPlace(const std::string& from, const std::string& to, bool replace) {
  if (replace) return rename(from.c_str(), to.c_str()) == 0;
  if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system that cannot refuse to replace: a look first, which a race may beat.
  struct stat info;
  if (lstat(to.c_str(), &info) == 0) {
    errno = EEXIST;
    return false;
  }
  return rename(from.c_str(), to.c_str()) == 0;
}

void SyncFolder(const std::string& folder) {
  const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

}  // namespace

bool IsShadowName(const std::string& hostName) { return hostName.rfind(kShadowPrefix, 0) == 0; }

void RemoveStaleShadows(const std::string& folder) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return;
  std::optional<KeepFolderStamp> keep;
  while (dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (!IsShadowName(name)) continue;
    const std::string path = folder + "/" + name;
    std::string claimed;
    const pid_t owner = OwnerOf(name, claimed);
    if (owner <= 0) continue;
    const bool alive = owner == getpid() ? OwnedHere(path) : Alive(owner);
    if (alive) continue;
    if (!keep) keep.emplace(path);  // the DOS directory keeps its stamp
    // The file first: a claim without its file names nothing.
    struct stat info;
    const std::string file = folder + "/" + claimed;
    if (!claimed.empty() && lstat(file.c_str(), &info) == 0 && S_ISREG(info.st_mode))
      unlink(file.c_str());
    unlink(path.c_str());
  }
  closedir(dir);
}

bool ClaimTempFile(const std::string& hostPath) {
  const std::string claim = ClaimPath(hostPath);
  KeepFolderStamp keep(hostPath);
  const int fd = open(claim.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  close(fd);
  OwnClaims()[hostPath] = claim;
  Shadows().live.insert(claim);
  return true;
}

void ReleaseTempFile(const std::string& hostPath) {
  const auto found = OwnClaims().find(hostPath);
  if (found == OwnClaims().end()) return;
  KeepFolderStamp keep(hostPath);
  unlink(found->second.c_str());
  Shadows().live.erase(found->second);
  OwnClaims().erase(found);
}

void ReleaseAllTempFiles() {
  while (!OwnClaims().empty()) ReleaseTempFile(OwnClaims().begin()->first);
}

void AbandonTempFiles() {
  for (const auto& claim : OwnClaims()) Shadows().live.erase(claim.second);
  OwnClaims().clear();
}

int OpenShadow(const std::string& hostPath, mode_t mode, int copyFrom, std::string& shadowPath) {
  const std::string folder = FolderOf(hostPath);
  KeepFolderStamp keep(hostPath);
  RemoveStaleShadows(folder);
  shadowPath = folder + "/" + kShadowPrefix + std::to_string(getpid()) + ":" +
               std::to_string(++Shadows().serial);
  const int fd = open(shadowPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  Shadows().live.insert(shadowPath);
  bool ready = !Refused(fault_injection::AtHostStep(fault_injection::HostStep::kChmod)) &&
               fchmod(fd, mode & 07777) == 0;
  if (ready && copyFrom >= 0) {
    const off_t position = lseek(copyFrom, 0, SEEK_CUR);
    ready = position >= 0 && CopyAll(copyFrom, fd) && lseek(fd, position, SEEK_SET) >= 0;
  }
  if (!ready) {
    const int error = errno;
    DropShadow(fd, shadowPath);
    errno = error;
    return -1;
  }
  return fd;
}

bool CommitShadow(int fd, const std::string& shadowPath, const std::string& hostPath,
                  int64_t stampMs, bool replace) {
  KeepFolderStamp keep(hostPath);
  int64_t seconds = stampMs / 1000 - (stampMs % 1000 < 0 ? 1 : 0);
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(seconds);
  times[1].tv_nsec = 0;
  bool done = futimens(fd, times) == 0 && fsync(fd) == 0;
  done = close(fd) == 0 && done;
  done = done && !Refused(fault_injection::AtHostStep(fault_injection::HostStep::kRename)) &&
         PutInPlace(shadowPath, hostPath, replace);
  if (!done) {
    const int error = errno;
    unlink(shadowPath.c_str());
    errno = error;
  }
  Shadows().live.erase(shadowPath);
  if (done) SyncFolder(FolderOf(hostPath));
  return done;
}

void DropShadow(int fd, const std::string& shadowPath) {
  KeepFolderStamp keep(shadowPath);
  close(fd);
  unlink(shadowPath.c_str());
  Shadows().live.erase(shadowPath);
}

void AbandonShadow(int fd, const std::string& shadowPath) {
  close(fd);
  Shadows().live.erase(shadowPath);
}

}  // namespace platform::internal
