#pragma once
// A block of DOS's conventional memory, as the emulated DOS offers it to its command interpreter
// and the programs of C:\DOS (dos_system.h) and as the machine's state keeps it for the run.

#include <cstdint>

#include "platform/services.h"

namespace platform {

// A program's blocks are given back when it ends, except those it keeps resident (a driver, a
// program such as DOSKEY), which stay to the end of the run, for every later program.
enum class MemoryUse : uint8_t { kProgram, kEnvironment, kData, kDriver };
struct MemoryBlock {
  Text owner;  // the program's name, as MEM shows it: "COMMAND", "DOSKEY", "ANSI"
  MemoryUse use = MemoryUse::kProgram;
  uint32_t bytes = 0;
  bool resident = false;
  Text data;  // what a resident program keeps in it (DOSKEY: its lines and macros)
};

}  // namespace platform
