// The machine's lock: one run or clock change at a time.

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/core/machine.h"
#include "platform/machine/machine_dir.h"
#include "platform/machine/shadow_file.h"

namespace fs = std::filesystem;

namespace platform::internal {

namespace {

const char kLockFileName[] = "machine.lock";
constexpr int kRetryMs = 20;

// The machine's own (DirectoryHold): two machines of one process hold a lock each.
int& HeldLock() { return TheMachine().directory.lockFd; }

std::string& HeldDir() { return TheMachine().directory.lockedDir; }

// The shadows (written files not yet closed) that killed runs left in the machine's own drive
// folders, the folders below them included. A mounted drive is the user's folder, maybe large,
// maybe another machine's drive too: its leftovers go when a file is next written in their folder.
void RemoveLeftoverShadows(const fs::path& drive) {
  RemoveStaleShadows(drive.string());
  std::error_code ec;
  for (auto it = fs::recursive_directory_iterator(drive, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code kind;
    if (it->is_directory(kind) && !it->is_symlink(kind)) RemoveStaleShadows(it->path().string());
  }
}

bool IsDriveFolder(const fs::directory_entry& entry) {
  const std::string name = entry.path().filename().string();
  std::error_code ec;
  return name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z' && entry.is_directory(ec) &&
         !entry.is_symlink(ec);
}

// Nobody else holds the lock, so no program of another run is alive to use these. Handoff files
// are what killed runs of earlier versions left: the handoff lives in memory now.
void RemoveLeftovers(const std::string& dir) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(".handoff-", 0) == 0 || name.rfind("machine.state.tmp", 0) == 0) {
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
  RemoveDeadProgramsFiles(dir);
}

}  // namespace

void RemoveDeadProgramsFiles(const std::string& dir) {
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    if (IsDriveFolder(*it)) RemoveLeftoverShadows(it->path());
  }
}

namespace {

// The lock file, open; -1 with `why` (the host's reason) when the machine directory cannot be
// written, which the lock file alone would not tell (it may be there, writable, in a folder that
// is not).
int OpenLock(const std::string& dir, int flags, std::string& why) {
  int fd = -1;
  if (access(dir.c_str(), W_OK) == 0)
    fd = open((dir + "/" + kLockFileName).c_str(), O_RDWR | O_CREAT | flags, 0644);
  if (fd < 0) why = std::strerror(errno);
  return fd;
}

}  // namespace

MachineLock LockMachine(const std::string& dir, int waitMs, std::string& why) {
  if (HeldLock() >= 0 && HeldDir() == dir) return MachineLock::kHeld;  // a start that goes on
  UnlockMachine();
  // Not closed on exec: the run's child programs hold it with the launcher, so it is free only
  // once the last of them has ended.
  const int fd = OpenLock(dir, 0, why);
  if (fd < 0) return MachineLock::kNotWritable;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) break;
    if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= deadline) {
      close(fd);
      return MachineLock::kBusy;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMs));
  }
  HeldLock() = fd;
  HeldDir() = dir;
  RemoveLeftovers(dir);
  return MachineLock::kHeld;
}

MachineLock WhileMachineFree(const std::string& dir, const std::function<void()>& work,
                             std::string& why) {
  if (HeldLock() >= 0 && HeldDir() == dir) {
    work();
    return MachineLock::kHeld;
  }
  const int fd = OpenLock(dir, O_CLOEXEC, why);
  if (fd < 0) return MachineLock::kNotWritable;
  int locked;
  do {
    locked = flock(fd, LOCK_EX | LOCK_NB);
  } while (locked != 0 && errno == EINTR);
  if (locked == 0) {
    RemoveLeftovers(dir);  // of runs and commands that were killed: none is alive now
    work();
  }
  close(fd);
  return locked == 0 ? MachineLock::kHeld : MachineLock::kBusy;
}

void UnlockMachine() {
  if (HeldLock() < 0) return;
  close(HeldLock());
  HeldLock() = -1;
  HeldDir().clear();
}

}  // namespace platform::internal
