#pragma once
// Inside the platform: how a program's run begins and ends (Halt's unwind, open files at the
// end, child processes that share the machine through a handoff file).

#include <string>

#include "platform/services.h"

namespace platform::internal {

// Thrown by Halt; caught only where a program's main is run.
struct HaltSignal {
  int exitCode = 0;
};

// Starts the front and runs a program's main to its end, through a return or a Halt; gives the
// exit code (fault_injection::kExitKilled after an injected stop).
int RunMain(ProgramMain programMain);
// True while RunMain runs a program: only a running program can wait for input or Halt.
bool ProgramRunning();

// Closes what the program left open, as DOS does when a program ends (written files get stamped;
// its temporary files stay, as files of the drive).
void CloseAllFiles();
// Lets go of what the program left open without finishing any write, as when it is killed (its
// temporary files are a dead program's).
void AbandonAllFiles();

// Gives back the memory of the programs above `level` that ended, but what they keep resident.
void FreeMemoryAbove(uint8_t level);

// Runs the host executable `hostPath` as a program of this machine: the shared state goes out
// through a fresh handoff file and comes back from it. Gives 0 and the child's exit status
// (`exitCode`, `endedHow`) when it ran; otherwise a DOS error code (`error` says why).
// The host process of the child program running now, or 0; safe to read in a signal handler.
int RunningChildPid();
// For a handler of SIGTERM, SIGHUP or SIGINT (async-signal-safe): ends the child program that
// runs now, if there is one, and waits for it. True when this process waits for it, and then
// ends by `sig` itself as soon as the handler returns to the wait, having removed what the dead
// programs left (partial files, a command interpreter's pipe files); false when no child runs,
// and the handler ends the process.
bool KillChildFirst(int sig);
DosError RunHandoffProcess(const std::string& hostPath, int& exitCode, uint8_t& endedHow,
                           std::string& error);

}  // namespace platform::internal
