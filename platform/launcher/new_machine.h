#pragma once
// The launcher's making of a machine: its directory, and what a new PC holds.

#include <cstdint>
#include <string>

namespace platform::internal {

// Where the launcher's external commands lie: beside its COMMAND.COM; empty when there is none.
std::string ExternalCommandsDir();

// Creates the machine directory (empty `dir`: the default one) and its drive C: folder when
// missing; gives the absolute path, or an empty text (with `error` set) when the directory cannot
// be made. A machine made here (no drive C: folder and no state file before) is furnished at once,
// with the commands of `commandsDir`; one whose making was cut off (by a kill, a full disk) is
// completed (CompleteMachine), and an empty text with `error` given when that fails.
std::string EnsureMachine(const std::string& dir, std::string& error,
                          const std::string& commandsDir = ExternalCommandsDir());

// What a new machine holds, put in what is missing of it (a file that is there, in any case of
// its name, stays): C:\AUTOEXEC.BAT and C:\CONFIG.SYS of a plain German DOS PC, C:\COMMAND.COM,
// and the folder C:\DOS that they name with COMMAND.COM, MORE.COM, FIND.EXE, SORT.EXE,
// CHOICE.COM, MEM.EXE, DOSKEY.COM, ANSI.SYS and COUNTRY.SYS copied from `commandsDir` (those it
// holds; empty: none), one program under several names there one file here. Stamped with the PC
// clock's `pcClockMs`. Each file is there whole or not at all; false (`error` naming the file and
// the host's reason) when one cannot be written.
bool FurnishMachine(const std::string& dir, const std::string& commandsDir, int64_t pcClockMs,
                    std::string& error);
// FurnishMachine, and the machine is no longer one in the making.
bool CompleteMachine(const std::string& dir, const std::string& commandsDir, int64_t pcClockMs,
                     std::string& error);

}  // namespace platform::internal
