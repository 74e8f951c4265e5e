#pragma once
// The machine directory on the host: drive folders and the state file that outlives a program
// (the machine's clocks and the drive capacity limits of tests), and the lock that lets one run
// at a time use it. Made and furnished by the launcher (launcher/new_machine.h).

#include <cstdint>
#include <functional>
#include <string>

#include "platform/core/machine_state.h"

namespace platform::internal {

// $XDG_DATA_HOME/taktwerk/machine, else ~/.local/share/taktwerk/machine.
std::string DefaultMachineDir();
// The state file's path in the machine directory `dir`.
std::string StateFilePath(const std::string& dir);

// False (with `error` saying what to do) when something other than a regular file stands in the
// state file's place: such a file is never opened, for a FIFO or a device would block the read.
bool StateFileUsable(const std::string& dir, std::string& error);

// Reads the state file; what is missing or damaged in it takes the value of a new machine's
// state, field by field (a damaged file is reported on stderr, naming its bad fields, and
// rewritten). Writes a new machine's state at once.
MachineState LoadMachineState(const std::string& dir);
// For a reader outside the machine's run: as LoadMachineState, but a missing or damaged file is
// rewritten only when the machine lock can be had at once, never behind a running program's
// back; while the machine is busy it is reported and left, and its sound fields given.
MachineState PeekMachineState(const std::string& dir);
// Temp file and rename, so a crash never leaves half a state file. Refused (reported on stderr)
// for a state with a field out of its range: no state file is ever written invalid. False when
// not written, with `why` (when given) saying why: the host's reason, or the field.
bool SaveMachineState(const std::string& dir, const MachineState& state,
                      std::string* why = nullptr);

// The running program's view of its machine's state, read once and kept; ForgetMachineState
// makes the next use read the file again (after a child program may have changed it).
// SaveCurrentMachineState writes it after `change` ("the PC clock's setting to ..."); when it
// cannot, the run keeps the change as unsaved, and ForgetMachineState as lost (RunState).
MachineState& CurrentMachineState();
void SaveCurrentMachineState(const std::string& change);
void ForgetMachineState();

// One program at a time on a machine: a lock on a file in the machine directory, held from the
// start of a run to its end and shared by the run's child programs (they inherit it). Waits up
// to `waitMs` for another run to end; kBusy when it has not. Once held, what a killed run left
// in the directory (handoff and temporary state files, partial files) is removed. Taking it
// again for the machine already held keeps it. kNotWritable (`why` gives the host's reason,
// such as "Read-only file system") for a machine directory that cannot be written: no run
// could keep anything there.
enum class MachineLock : uint8_t { kHeld, kBusy, kNotWritable };
MachineLock LockMachine(const std::string& dir, int waitMs, std::string& why);
void UnlockMachine();
// What dead programs left in the folders of the machine's own drives: partial files, and
// temporary files with their claims (shadow_file.h). For the holder of the lock, once a program
// of its run has died.
void RemoveDeadProgramsFiles(const std::string& dir);
// Runs `work` holding the machine's lock if it can be had at once (or is held here already), and
// leaves any other lock this process holds alone; without running it, kBusy while busy. Taking
// the lock here removes what killed runs left, as LockMachine does.
MachineLock WhileMachineFree(const std::string& dir, const std::function<void()>& work,
                             std::string& why);

// Frees the machine when it goes, whichever way the run or the change ends.
struct MachineHeld {
  MachineHeld() = default;
  MachineHeld(const MachineHeld&) = delete;
  MachineHeld& operator=(const MachineHeld&) = delete;
  ~MachineHeld() { UnlockMachine(); }
};

}  // namespace platform::internal
