#pragma once
// The launcher's making of a machine: its directory, and what a new PC holds.

#include <cstdint>
#include <string>

namespace platform::internal {

// Creates the machine directory (empty `dir`: the default one) and its drive C: folder when
// missing; gives the absolute path, or an empty text (with `error` set) when the directory cannot
// be made. A machine made here (no drive C: folder and no state file before) is furnished at once
// (FurnishMachine).
std::string EnsureMachine(const std::string& dir, std::string& error);

// What a new machine holds, put in what is missing of it (a file that is there, in any case of
// its name, stays): C:\AUTOEXEC.BAT and C:\CONFIG.SYS of a plain German DOS PC, C:\COMMAND.COM,
// and the folder C:\DOS that they name with COMMAND.COM, MORE.COM, FIND.EXE, SORT.EXE,
// CHOICE.COM, MEM.EXE, DOSKEY.COM, ANSI.SYS and COUNTRY.SYS copied from `commandsDir` (those it
// holds; empty: none), one program under several names there one file here. Stamped with the PC
// clock's `pcClockMs`.
void FurnishMachine(const std::string& dir, const std::string& commandsDir, int64_t pcClockMs);
// Where the launcher's external commands lie: beside its COMMAND.COM; empty when there is none.
std::string ExternalCommandsDir();

}  // namespace platform::internal
