// The running program: its path and parameters, its end (Halt), and child programs, which run
// as host processes sharing the machine through a handoff: an anonymous file in memory that the
// child inherits (nothing reaches the disk, and nothing outlives the two processes).

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <sstream>
#include <utility>

#include "platform/bios/keyboard.h"
#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/dos/dos_path.h"
#include "platform/dos/open_files.h"
#include "platform/dos/program_life.h"
#include "platform/fault_injection.h"
#include "platform/machine/machine_dir.h"

extern char** environ;

namespace platform {

namespace {

const char kHandoffVariable[] = "TAKTWERK_HANDOFF";  // "descriptor,parent process id"

std::vector<Text> SplitCommandLine(const Text& commandLine) {
  std::vector<Text> params;
  std::istringstream words(commandLine);
  Text word;
  while (words >> word) params.push_back(word);
  return params;
}

bool WriteHandoff(int fd) {
  std::ostringstream out;
  internal::SaveShared(out);
  const std::string bytes = out.str();
  if (ftruncate(fd, 0) != 0) return false;
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written =
        pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

bool ReadHandoff(int fd) {
  std::string bytes;
  char chunk[8192];
  for (;;) {
    const ssize_t got = pread(fd, chunk, sizeof chunk, static_cast<off_t>(bytes.size()));
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    bytes.append(chunk, static_cast<size_t>(got));
  }
  std::istringstream in(bytes);
  return internal::LoadShared(in);
}

// The handoff variable: the descriptor of the handoff and the process id of the parent.
struct Handoff {
  int fd = -1;
  pid_t parent = 0;
};
bool ParseHandoff(const char* variable, Handoff& handoff) {
  char* end = nullptr;
  const long fd = std::strtol(variable, &end, 10);
  if (end == variable || *end != ',' || fd < 0 || fd > std::numeric_limits<int>::max())
    return false;
  const char* parent = end + 1;
  const long pid = std::strtol(parent, &end, 10);
  if (end == parent || *end != '\0' || pid <= 0 || pid > std::numeric_limits<pid_t>::max())
    return false;
  handoff.fd = static_cast<int>(fd);
  handoff.parent = static_cast<pid_t>(pid);
  return true;
}

DosError ExecError(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case EACCES:
    case EPERM: return kAccessDenied;
    default: return kNotEnoughMemory;  // what DOS says when a program cannot be loaded
  }
}

std::atomic<int> runningChild{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");
// A SIGTERM, SIGHUP or SIGINT that came while a child program ran, which was ended for it; this
// process ends by it once it has cleared up after the child (EndAfterKill).
std::atomic<int> killedBy{0};

void OnKillWhileChildRuns(int sig) {
  if (!internal::KillChildFirst(sig)) raise(sig);  // reset on entry: this ends the process
}

// The SIGTERM and SIGHUP of a process that left them to the system: while a child program runs,
// they end it first.
class EndChildFirst {
 public:
  EndChildFirst() {
    struct sigaction action {};
    action.sa_handler = OnKillWhileChildRuns;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    for (size_t i = 0; i < std::size(kSignals); ++i) {
      sigaction(kSignals[i], nullptr, &old_[i]);
      if (old_[i].sa_handler == SIG_DFL) sigaction(kSignals[i], &action, nullptr);
    }
  }
  ~EndChildFirst() {
    for (size_t i = 0; i < std::size(kSignals); ++i) sigaction(kSignals[i], &old_[i], nullptr);
  }
  EndChildFirst(const EndChildFirst&) = delete;
  EndChildFirst& operator=(const EndChildFirst&) = delete;

 private:
  static constexpr int kSignals[] = {SIGTERM, SIGHUP};
  struct sigaction old_[2]{};
};

// This process was killed while its child ran, and the child is gone: what both leave in the
// machine's drive folders goes (their partial files, the pipe files of a command interpreter),
// then the signal takes its course.
[[noreturn]] void EndAfterKill(int sig) {
  internal::AbandonAllFiles();  // this program dies too
  const std::string& dir = internal::TheMachine().run.options.machineDir;
  if (!dir.empty()) internal::RemoveDeadProgramsFiles(dir);
  signal(sig, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, sig);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  raise(sig);
  _exit(128 + sig);
}

// Starts `hostPath` with the handoff `handoff` (inherited) and waits for it. 0 or an errno.
// posix_spawn: the parent's memory is not copied for a child that execs at once.
int Spawn(const std::string& hostPath, int handoff, int& status) {
  std::vector<std::string> environment;
  std::string prefix = std::string(kHandoffVariable) + "=";
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) environment.push_back(*entry);
  }
  environment.push_back(prefix + std::to_string(handoff) + "," + std::to_string(getpid()));
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = hostPath;
  char* argv[] = {program.data(), nullptr};

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, handoff, handoff);  // kept across the exec
  // The child inherits the files of the standard handles it is lent, as a DOS child does.
  for (const internal::LentHandle& lent : internal::TheMachine().run.standardHandles) {
    if (lent.fd >= 0) posix_spawn_file_actions_adddup2(&actions, lent.fd, lent.fd);
  }
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGINT);
  sigaddset(&defaults, SIGQUIT);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);

  std::fflush(nullptr);
  // Like system(): a Ctrl-C typed while the child runs is the child's (a Ctrl-Break), the
  // waiting parent stays. A parent that handles SIGINT (the terminal front's launcher, which
  // gives the terminal back when killed) keeps its handler.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction oldInt {};
  struct sigaction oldQuit {};
  sigaction(SIGINT, nullptr, &oldInt);
  if (oldInt.sa_handler == SIG_DFL) sigaction(SIGINT, &ignore, nullptr);
  sigaction(SIGQUIT, &ignore, &oldQuit);
  pid_t pid = 0;
  const int spawnError =
      posix_spawn(&pid, program.c_str(), &actions, &attributes, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  if (spawnError != 0) {
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    return spawnError;
  }
  int waitError = 0;
  {
    const EndChildFirst endChildFirst;
    runningChild = pid;
    while (waitpid(pid, &status, 0) < 0) {
      if (errno != EINTR) {
        waitError = errno;  // ECHILD: a kill's handler took the child
        break;
      }
    }
    runningChild = 0;
  }
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (const int sig = killedBy.exchange(0)) EndAfterKill(sig);
  return waitError;
}

}  // namespace

namespace internal {

namespace {
// The process's: whether a RunMain on its stack catches a Halt, whichever machine is in.
bool programRunning = false;
}  // namespace

bool ProgramRunning() { return programRunning; }

int RunningChildPid() { return runningChild; }

bool KillChildFirst(int sig) {
  const pid_t child = runningChild;
  if (child <= 0) return false;
  const int error = errno;
  killedBy = sig;
  kill(child, SIGKILL);
  while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
  }
  errno = error;
  return true;
}

int RunMain(ProgramMain programMain) {
  struct Running {
    Running() { programRunning = true; }
    ~Running() { programRunning = false; }
  } running;
  try {
    OpenStandardHandles();
    TheFront().Start();  // may itself end the program (no terminal)
    return programMain();
  } catch (const HaltSignal& halt) {
    return halt.exitCode;
  } catch (const fault_injection::StopSignal&) {
    TheMachine().run.killed = true;
    return fault_injection::kExitKilled;
  }
}

DosError RunHandoffProcess(const std::string& hostPath, int& exitCode, uint8_t& endedHow,
                           std::string& error) {
  exitCode = 0;
  endedHow = 0;
  // The child takes the front over in its own process and hands it back with the machine.
  TheFront().Suspend();
  bool childDied = false;
  struct Resumed {
    ~Resumed() { TheFront().Resume(died); }
    bool& died;
  } resumed{childDied};

  const int handoff = memfd_create("taktwerk-handoff", MFD_CLOEXEC);
  if (handoff < 0) {
    error = std::string("cannot make the handoff for a child program: ") + std::strerror(errno);
    return kNotEnoughMemory;
  }
  struct Closed {
    ~Closed() { close(fd); }
    int fd;
  } closed{handoff};
  // The child reads the state from the file, and so does this program after it: what this
  // program could not write there is lost, and the child hands that back with its own.
  ForgetMachineState();
  if (!WriteHandoff(handoff)) {
    error = std::string("cannot write the handoff for a child program: ") + std::strerror(errno);
    return kNotEnoughMemory;
  }
  int status = 0;
  int spawnError = Spawn(hostPath, handoff, status);
  if (spawnError != 0) {
    // Said in DOS's terms: the run's program path is the child's by now.
    error = TheMachine().run.programPath + " is no program of the PC (" + hostPath + ": " +
            std::strerror(spawnError) + ")";
    return ExecError(spawnError);
  }
  childDied = WIFSIGNALED(status);
  ForgetDriveUse();  // the child may have written files
  // A dead child left what it was writing, and its pipe files, should it be an interpreter.
  if (childDied && !TheMachine().run.options.machineDir.empty())
    RemoveDeadProgramsFiles(TheMachine().run.options.machineDir);
  // A child that died without writing back leaves the state as it went out.
  if (!ReadHandoff(handoff)) {
    error = "the handoff of " + hostPath + " could not be read back";
    return kDiskReadError;
  }
  if (WIFEXITED(status)) {
    exitCode = WEXITSTATUS(status);
    endedHow = TheMachine().run.endedHow;
  } else if (WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) {
    endedHow = 1;
  } else {
    exitCode = WIFSIGNALED(status) ? (128 + WTERMSIG(status)) & 0xFF : 255;
    endedHow = 2;  // ended abnormally, as by a critical error
  }
  ForgetMachineState();  // the child may have set the clock
  return kOk;
}

}  // namespace internal

const std::vector<Text>& ProgramParams() { return internal::TheMachine().run.params; }

Text ProgramCommandLine() { return internal::TheMachine().run.commandLine; }

Text ProgramPath() { return internal::TheMachine().run.programPath; }

[[noreturn]] void Halt(int exitCode) { throw internal::HaltSignal{exitCode}; }

[[noreturn]] void HaltByCtrlBreak() { internal::EndByCtrlBreak(); }

DosError RunChildProgram(const Text& path, const Text& commandLine) {
  internal::Location where = internal::Locate(path);
  if (where.error != kOk) return kPathNotFound;
  if (!where.IsFile()) return kFileNotFound;

  if (DosError error = internal::LendStandardHandles(); error != kOk) return error;
  internal::RunState& run = internal::TheMachine().run;
  Text parentPath = run.programPath;
  std::vector<Text> parentParams = run.params;
  Text parentLine = run.commandLine;
  uint8_t parentEndedHow = run.endedHow;
  const std::vector<Text> parentEnvironment = run.environment;  // the child gets a copy
  const uint8_t parentLevel = run.level;
  internal::LineInputState parentInput = std::move(run.lineInput);
  run.lineInput = {};
  run.level = static_cast<uint8_t>(parentLevel < 0xFF ? parentLevel + 1 : parentLevel);
  run.programPath = where.DosPath();
  run.params = SplitCommandLine(commandLine);
  const size_t start = commandLine.find_first_not_of(' ');
  run.commandLine = start == Text::npos ? Text() : commandLine.substr(start);
  run.endedHow = 0;

  int exitCode = 0;
  uint8_t endedHow = 0;
  std::string error;
  DosError result = internal::RunHandoffProcess(where.hostPath, exitCode, endedHow, error);

  run.programPath = parentPath;
  run.params = parentParams;
  run.commandLine = parentLine;
  run.endedHow = parentEndedHow;
  run.environment = parentEnvironment;
  run.level = parentLevel;
  run.lineInput = std::move(parentInput);
  internal::FreeMemoryAbove(parentLevel);
  for (internal::LentHandle& lent : run.standardHandles) lent = internal::LentHandle();
  if (result != kOk) return result;
  run.lastChildExitCode = static_cast<uint16_t>((endedHow << 8) | (exitCode & 0xFF));
  if (run.scriptExhausted)
    Halt(kExitScriptUsedUp);             // the child waited with the script used up: the run ends
  if (run.scriptEndedAtPrompt) Halt(0);  // a child interpreter's prompt ended the run
  return kOk;
}

uint16_t ChildExitCode() { return internal::TheMachine().run.lastChildExitCode; }

int RunProgram(int argc, char** argv, ProgramMain programMain) {
  const char* variable = std::getenv(kHandoffVariable);
  const char* name = argc > 0 && argv[0] ? argv[0] : "program";
  if (!variable || !*variable) {
    std::fprintf(stderr,
                 "%s: this is a program of the Taktwerk PC; start programs through: "
                 "pc run C:\\...\n",
                 name);
    return kExitMissing;
  }
  Handoff handoff;
  if (!ParseHandoff(variable, handoff)) {
    std::fprintf(stderr, "%s: the handoff %s is not a descriptor and a process\n", name, variable);
    return kExitMissing;
  }
  // A child program ends with its launcher (or parent program), however that ends; so does
  // one whose parent was gone before this took effect.
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != handoff.parent) return kExitMissing;
  // This program's own children get handoffs of their own, not this one.
  if (fcntl(handoff.fd, F_SETFD, FD_CLOEXEC) != 0 || !ReadHandoff(handoff.fd)) {
    std::fprintf(stderr, "%s: cannot read the machine state from the handoff %s\n", name, variable);
    return kExitMissing;
  }
  int exitCode = internal::RunMain(programMain);
  if (internal::TheMachine().run.killed) {
    internal::AbandonAllFiles();
    internal::TheFront().Stop();
    return exitCode;  // killed: nothing handed back
  }
  internal::CloseAllFiles();
  internal::TheFront().Stop();
  internal::ForgetMachineState();  // what it could not write goes to its parent as lost
  if (!WriteHandoff(handoff.fd)) {
    std::fprintf(stderr, "%s: cannot hand the machine state back through the handoff %s\n", name,
                 variable);
  }
  return exitCode & 0xFF;
}

}  // namespace platform
