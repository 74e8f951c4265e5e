// The running program: its path and parameters, its end (Halt), and child programs, which run
// as host processes sharing the machine through a handoff: an anonymous file in memory that the
// child inherits (nothing reaches the disk, and nothing outlives the two processes).

#include <fcntl.h>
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

#include "platform/dos/dos_path.h"
#include "platform/dos/program_life.h"
#include "platform/fault_injection.h"
#include "platform/fronts/front.h"
#include "platform/machine/internal.h"
#include "platform/machine/machine_dir.h"

extern char** environ;

namespace platform {

namespace {

const char kHandoffVariable[] = "TAKTWERK_HANDOFF";  // the descriptor of the handoff, in decimal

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
    const ssize_t written = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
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

// The handoff descriptor that the variable names, or -1.
int HandoffOf(const char* variable) {
  if (!variable || *variable < '0' || *variable > '9') return -1;
  char* end = nullptr;
  const long fd = std::strtol(variable, &end, 10);
  return *end == '\0' && fd <= std::numeric_limits<int>::max() ? static_cast<int>(fd) : -1;
}

DosError ExecError(int error) {
  switch (error) {
    case ENOENT: return kFileNotFound;
    case EACCES: case EPERM: return kAccessDenied;
    default: return kNotEnoughMemory;  // what DOS says when a program cannot be loaded
  }
}

std::atomic<int> runningChild{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

// Starts `hostPath` with the handoff `handoff` (inherited) and waits for it. 0 or an errno.
int Spawn(const std::string& hostPath, int handoff, int& status) {
  std::vector<std::string> environment;
  std::string prefix = std::string(kHandoffVariable) + "=";
  for (char** entry = environ; *entry; ++entry) {
    if (std::strncmp(*entry, prefix.c_str(), prefix.size()) != 0) environment.push_back(*entry);
  }
  environment.push_back(prefix + std::to_string(handoff));
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = hostPath;
  char* argv[] = {program.data(), nullptr};

  // The exec's errno comes back through a pipe that closes on a successful exec.
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return errno;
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
  const pid_t parent = getpid();
  pid_t pid = fork();
  if (pid < 0) {
    int error = errno;
    sigaction(SIGINT, &oldInt, nullptr);
    sigaction(SIGQUIT, &oldQuit, nullptr);
    close(report[0]);
    close(report[1]);
    return error;
  }
  if (pid == 0) {
    // A child program ends with its launcher (or parent program), however that ends; so does
    // one whose parent was gone before this took effect.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(kExitMissing);
    signal(SIGINT, SIG_DFL);
    signal(SIGQUIT, SIG_DFL);
    close(report[0]);
    fcntl(handoff, F_SETFD, 0);  // the one descriptor of the parent's that the program keeps
    execve(program.c_str(), argv, envp.data());
    int error = errno;
    ssize_t ignored = write(report[1], &error, sizeof error);
    (void)ignored;
    _exit(kExitMissing);
  }
  close(report[1]);
  runningChild = pid;
  int execError = 0;
  ssize_t got;
  do {
    got = read(report[0], &execError, sizeof execError);
  } while (got < 0 && errno == EINTR);
  close(report[0]);
  int waitError = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) {
      waitError = errno;
      break;
    }
  }
  runningChild = 0;
  sigaction(SIGINT, &oldInt, nullptr);
  sigaction(SIGQUIT, &oldQuit, nullptr);
  if (waitError != 0) return waitError;
  return got == static_cast<ssize_t>(sizeof execError) ? execError : 0;
}

}  // namespace

namespace internal {

namespace {
bool programRunning = false;
}

bool ProgramRunning() { return programRunning; }

int RunningChildPid() { return runningChild; }

int RunMain(ProgramMain programMain) {
  struct Running {
    Running() { programRunning = true; }
    ~Running() { programRunning = false; }
  } running;
  try {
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
  if (!WriteHandoff(handoff)) {
    error = std::string("cannot write the handoff for a child program: ") + std::strerror(errno);
    return kNotEnoughMemory;
  }
  int status = 0;
  int spawnError = Spawn(hostPath, handoff, status);
  if (spawnError != 0) {
    error = "cannot start " + hostPath + ": " + std::strerror(spawnError);
    return ExecError(spawnError);
  }
  childDied = WIFSIGNALED(status);
  ForgetDriveUse();  // the child may have written files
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

Text ProgramPath() { return internal::TheMachine().run.programPath; }

[[noreturn]] void Halt(int exitCode) { throw internal::HaltSignal{exitCode}; }

DosError RunChildProgram(const Text& path, const Text& commandLine) {
  internal::Location where = internal::Locate(path);
  if (where.error != kOk) return kPathNotFound;
  if (!where.IsFile()) return kFileNotFound;

  internal::RunState& run = internal::TheMachine().run;
  Text parentPath = run.programPath;
  std::vector<Text> parentParams = run.params;
  uint8_t parentEndedHow = run.endedHow;
  run.programPath = where.DosPath();
  run.params = SplitCommandLine(commandLine);
  run.endedHow = 0;

  int exitCode = 0;
  uint8_t endedHow = 0;
  std::string error;
  DosError result = internal::RunHandoffProcess(where.hostPath, exitCode, endedHow, error);

  run.programPath = parentPath;
  run.params = parentParams;
  run.endedHow = parentEndedHow;
  if (result != kOk) return result;
  run.lastChildExitCode = static_cast<uint16_t>((endedHow << 8) | (exitCode & 0xFF));
  if (run.scriptExhausted) Halt(kExitScriptUsedUp);  // the child waited with the script used up: the run ends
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
  const int handoff = HandoffOf(variable);
  // This program's own children get handoffs of their own, not this one.
  if (handoff < 0 || fcntl(handoff, F_SETFD, FD_CLOEXEC) != 0 || !ReadHandoff(handoff)) {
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
  if (!WriteHandoff(handoff)) {
    std::fprintf(stderr, "%s: cannot hand the machine state back through the handoff %s\n", name,
                 variable);
  }
  return exitCode & 0xFF;
}

}  // namespace platform
