#pragma once
// What the emulated DOS offers its own command interpreter and the programs of C:\DOS beyond the
// programs' services (services.h): the environment block, memory and what stays resident in it
// for the rest of a run, and the console driver ANSI.SYS. The four programs use none of it, and
// the DOS build has none of it: there, DOS's own COMMAND.COM, DOSKEY and ANSI.SYS do this.

#include <cstdint>
#include <vector>

#include "platform/services.h"

namespace platform {

// ---------------------------------------------------------------- the environment
// The running program's environment block, "NAME=value" each: a copy of its parent's block as
// the parent had set it when it started the program (empty for the program a run begins with).
// A command interpreter keeps its variables here, so that its children get a copy; what a child
// changes in its copy stays the child's.
std::vector<Text> ProgramEnvironment();
void SetProgramEnvironment(const std::vector<Text>& variables);

// False for the program a run begins with (the interpreter of `pc boot`, the program of
// `pc run`), which DOS's first command interpreter is: its own parent.
bool ProgramHasParent();

// ---------------------------------------------------------------- memory
// DOS's conventional memory as the blocks that programs hold, in the order they were taken.
// A program's blocks are given back when it ends, except those it keeps resident (a driver,
// a program such as DOSKEY), which stay to the end of the run, for every later program.
enum class MemoryUse : uint8_t { kProgram, kEnvironment, kData, kDriver };
struct MemoryBlock {
  Text owner;  // the program's name, as MEM shows it: "COMMAND", "DOSKEY", "ANSI"
  MemoryUse use = MemoryUse::kProgram;
  uint32_t bytes = 0;
  bool resident = false;
  Text data;  // what a resident program keeps in it (DOSKEY: its lines and macros)
};
std::vector<MemoryBlock> MemoryBlocks();
void TakeMemory(const MemoryBlock& block);
// The running program's own last block of `use` gets `bytes` (DOS function 4Ah); false when
// it holds none.
bool ResizeMemory(MemoryUse use, uint32_t bytes);
// The data of the resident block of `owner` taken last; false when there is none.
bool ResidentData(const Text& owner, Text& data);
bool SetResidentData(const Text& owner, const Text& data);

// ---------------------------------------------------------------- the console driver
// CONFIG.SYS's DEVICE=ANSI.SYS: from now on to the end of the run, what DOS writes to CON (the
// standard output of the interpreter and of every program while it is the console) interprets
// ANSI.SYS's escape sequences: colours (ESC[...m), the cursor's position and moves (H f A B C D,
// s u), erasing the screen and a line (J, K), the text modes and line wrap (ESC[=nh, ESC[=7l).
// Writes of the BIOS (WriteText) show an escape as they did.
void InstallAnsiConsole();
bool AnsiConsoleInstalled();

}  // namespace platform
