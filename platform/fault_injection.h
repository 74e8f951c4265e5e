#pragma once
// For tests only: faults injected into the file services of the running program, so the save
// paths can be shown to lose nothing when a step is refused or the program dies between steps.
// Nothing in the programs includes this header.

#include <cstdint>

#include "platform/services.h"

namespace platform::fault_injection {

// The steps of the file services that change what is on a drive.
enum class FileStep : uint8_t {
  kOpenForWriting,  // OpenFile with kWrite or kReadWrite
  kCreate,          // CreateFile
  kWrite,           // WriteBlock
  kSetStamp,        // SetFileStamp
  kClose,           // CloseFile
  kCommit,          // inside CloseFile: the written file replaces the old one
  kRename,          // RenameFile
  kDelete,          // DeleteFile
};

// The `nth` (from 1) coming step of kind `step` fails with `dosError` and changes nothing.
void RefuseStep(FileStep step, int dosError, int nth = 1);
// The program dies right before its `nth` coming file step of any kind, as by a kill or a power
// loss: no file is closed, no machine state saved, the run ends with kExitKilled.
void StopBeforeStep(int nth);
// The program dies right at its `nth` coming Ctrl-Break check (CheckCtrlBreak, as between a
// batch file's lines), as by a kill: an end for a run that would go on for ever (a batch file
// that loops), so that tests and fuzzers see that it checks and stop it there.
void StopAtCtrlBreakCheck(int nth);
// Counts file steps from the last Clear on: all of them, or those of one kind.
int StepsTaken();
int StepsTaken(FileStep step);
// Removes every armed fault and starts the count again.
void Clear();

// The steps by which the platform itself changes the machine directory on the host, outside any
// program's file services: the state file's save, a new machine's files. Counted apart from the
// file steps above.
enum class HostStep : uint8_t { kWrite, kSendFile, kChmod, kRename };
// The `nth` (from 1) coming host step of kind `step` fails with the host error `error` (ENOSPC:
// a full disk) and changes nothing.
void RefuseHostStep(HostStep step, int error, int nth = 1);
// As RefuseHostStep, and every later step of that kind too, until Clear: a disk that stays full.
void RefuseHostStepsFrom(HostStep step, int error, int nth = 1);
// The process dies right before its `nth` coming host step of any kind (StopSignal).
void StopBeforeHostStep(int nth);
int HostStepsTaken();
// Called before each host step: the host error to fail it with (0: go on), or the injected stop.
int AtHostStep(HostStep step);

constexpr int kExitKilled = 137;  // as a shell reports a program ended by SIGKILL

// Called by the file services before each step: the DOS error to answer with (0: go on), or
// the injected stop.
DosError AtStep(FileStep step);
// Called by CheckCtrlBreak: the injected stop, if it is due.
void AtCtrlBreakCheck();

// Thrown by an injected stop; caught only where a program's main is run.
struct StopSignal {};

}  // namespace platform::fault_injection
