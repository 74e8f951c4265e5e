// The machine directory and its state file: read, repaired and written, and kept for the run.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/core/machine.h"
#include "platform/fault_injection.h"
#include "platform/machine/machine_dir.h"
#include "platform/machine/state_file.h"

namespace platform::internal {

namespace {

const char kStateFileName[] = "machine.state";
// A state file is some hundred bytes; beyond this its lines are not read.
constexpr size_t kMaxStateBytes = 64 * 1024;

MachineState NewMachineState() {
  MachineState state;
  const WallClock& host = CurrentWallClock();
  state.clocks = NewMachineClocks(host, host.UtcMs());  // a new PC starts at the host's local time
  return state;
}

}  // namespace

std::string StateFilePath(const std::string& dir) { return dir + "/" + kStateFileName; }

std::string DefaultMachineDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg) return std::string(xdg) + "/taktwerk/machine";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : ".") + "/.local/share/taktwerk/machine";
}

namespace {

enum class StateRead : uint8_t { kRead, kMissing, kUnusable };

// What stands in the state file's place when it is not a file: a FIFO or a device would block a
// read (or do worse), so such a file is never opened.
const char* KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISDIR(mode)) return "a directory";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "something";
}

StateRead Unusable(std::string& why, const std::string& what) {
  why = what;
  return StateRead::kUnusable;
}

// The state file's text (its first kMaxStateBytes), or `why` there is none.
StateRead ReadStateText(const std::string& dir, std::string& text, std::string& why) {
  const std::string path = StateFilePath(dir);
  struct stat info;
  if (stat(path.c_str(), &info) != 0) {
    return errno == ENOENT ? StateRead::kMissing : Unusable(why, std::strerror(errno));
  }
  if (!S_ISREG(info.st_mode))
    return Unusable(why, std::string(KindOf(info.st_mode)) + ", not a regular file");
  // Not blocking, should another program put a FIFO there after the look.
  const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno == ENOENT ? StateRead::kMissing : Unusable(why, std::strerror(errno));
  const bool regular = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  text.assign(regular ? kMaxStateBytes : 0, '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t got = read(fd, text.data() + done, text.size() - done);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  close(fd);
  text.resize(done);
  return regular ? StateRead::kRead : Unusable(why, "not a regular file");
}

// The state of the file, each sound field kept; `problems` says what fell back.
StateRead ReadState(const std::string& dir, ParsedState& parsed) {
  parsed = ParsedState();
  parsed.state = NewMachineState();
  std::string text, why;
  const StateRead read = ReadStateText(dir, text, why);
  if (read == StateRead::kRead) parsed = ParseStateText(text, parsed.state);
  if (read == StateRead::kUnusable) parsed.problems = {{kWholeStateFile, why}};
  return read;
}

void ReportDamage(const std::string& dir, const ParsedState& parsed, const char* after) {
  std::fprintf(stderr, "taktwerk: the machine state file %s is damaged %s%s\n",
               StateFilePath(dir).c_str(), DamageText(parsed.problems).c_str(), after);
}

}  // namespace

bool StateFileUsable(const std::string& dir, std::string& error) {
  struct stat info;
  const std::string path = StateFilePath(dir);
  if (stat(path.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return true;
  error =
      "the machine state file " + path + " is " + KindOf(info.st_mode) +
      ", not a regular file; remove it, and the machine's clocks start again as a new machine's";
  return false;
}

MachineState LoadMachineState(const std::string& dir) {
  ParsedState parsed;
  const StateRead read = ReadState(dir, parsed);
  if (read == StateRead::kRead && parsed.problems.empty()) return parsed.state;
  if (read != StateRead::kMissing) ReportDamage(dir, parsed, "");
  SaveMachineState(dir, parsed.state);
  return parsed.state;
}

MachineState PeekMachineState(const std::string& dir) {
  ParsedState parsed;
  const StateRead read = ReadState(dir, parsed);
  if (read == StateRead::kRead && parsed.problems.empty()) return parsed.state;
  std::string why;
  const MachineLock lock = WhileMachineFree(
      dir, [&] { parsed.state = LoadMachineState(dir); },  // the file may have been mended
      why);
  if (lock == MachineLock::kHeld) return parsed.state;
  // The running program keeps the state it read at its start and writes it at its end; a
  // machine directory that cannot be written keeps what it holds.
  const std::string notNow = lock == MachineLock::kBusy
                                 ? std::string("while the machine is busy")
                                 : "in a machine directory that cannot be written (" + why + ")";
  if (read == StateRead::kMissing) {
    std::fprintf(stderr,
                 "taktwerk: the machine state file %s is missing; it is not made %s, the PC "
                 "clock shown is the host's local time\n",
                 StateFilePath(dir).c_str(), notNow.c_str());
  } else {
    ReportDamage(dir, parsed, ("; it is not repaired " + notNow).c_str());
  }
  return parsed.state;
}

bool SaveMachineState(const std::string& dir, const MachineState& state, std::string* why) {
  const std::string target = StateFilePath(dir);
  if (const char* bad = FieldOutOfRange(state)) {
    std::fprintf(stderr,
                 "taktwerk: the machine state is not written to %s: its %s is out of range\n",
                 target.c_str(), bad);
    if (why) *why = std::string("its ") + bad + " is out of range";
    return false;
  }
  const std::string text = StateText(state);
  const std::string temp = target + ".tmp" + std::to_string(getpid());
  // A new file of our own (never a FIFO or a link someone left under that name), on the disk
  // before the rename, so that a crash leaves the old file or the whole new one.
  unlink(temp.c_str());
  const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  bool saved = fd >= 0;
  for (size_t done = 0; saved && done < text.size();) {
    const int refused = fault_injection::AtHostStep(fault_injection::HostStep::kWrite);
    const ssize_t written = refused ? -1 : write(fd, text.data() + done, text.size() - done);
    if (refused) errno = refused;
    if (written < 0 && errno == EINTR) continue;
    if (written == 0) errno = ENOSPC;
    saved = written > 0;
    if (saved) done += static_cast<size_t>(written);
  }
  saved = saved && fsync(fd) == 0;
  int error = errno;
  if (fd >= 0 && close(fd) != 0 && saved) {
    saved = false;
    error = errno;
  }
  if (saved) {
    const int refused = fault_injection::AtHostStep(fault_injection::HostStep::kRename);
    saved = !refused && std::rename(temp.c_str(), target.c_str()) == 0;
    error = refused ? refused : errno;
  }
  if (!saved) {
    if (fd >= 0) std::remove(temp.c_str());
    if (why) *why = std::strerror(error);
  }
  return saved;
}

MachineState& CurrentMachineState() {
  Machine& machine = TheMachine();
  DirectoryHold& held = machine.directory;
  const std::string& dir = machine.run.options.machineDir;
  if (!held.stateRead || held.stateDir != dir) {
    held.stateDir = dir;
    held.state = dir.empty() ? NewMachineState() : LoadMachineState(dir);
    held.stateRead = true;
  }
  return held.state;
}

void SaveCurrentMachineState(const std::string& change) {
  RunState& run = TheMachine().run;
  const std::string& dir = run.options.machineDir;
  if (dir.empty()) return;
  std::string why;
  if (SaveMachineState(dir, CurrentMachineState(), &why)) {
    run.unsavedChange.clear();  // this save holds it too
  } else {
    run.unsavedChange = change + " is lost: the machine's state could not be written (" +
                        StateFilePath(dir) + ": " + why + ")";
  }
}

void ForgetMachineState() {
  RunState& run = TheMachine().run;
  if (!run.unsavedChange.empty()) run.lostChange = run.unsavedChange;
  run.unsavedChange.clear();
  TheMachine().directory.stateRead = false;
}

}  // namespace platform::internal
