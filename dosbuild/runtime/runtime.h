#pragma once
// The freestanding run-time of the DOS programs: heap, the program's interrupt handlers, its
// ends.

#include <cstddef>
#include <cstdint>

namespace dos::runtime {

void* Allocate(size_t size);
void Release(void* pointer);

// Ctrl-Break (int 23h): DOS never ends the program by itself, even with BREAK=ON in the middle of
// its file calls; the program's own check decides. Critical errors (int 24h): the DOS call fails
// and gives its error, no question appears. Installed at the start, restored on every way out.
void InstallHandlers();
void RestoreHandlers();
// True once for every Ctrl-Break that DOS saw since the last call.
bool TakeBreak();

// The ends of the program: with an exit code, the handlers' vectors given back; as DOS ends a
// program at Ctrl-Break (for the parent: ended by Ctrl-Break, exit code 0); at once with a message
// on the DOS console (text ended by '$').
[[noreturn]] void ExitProgram(uint8_t exitCode);
[[noreturn]] void EndByBreak();
[[noreturn]] void Abort(const char* dollarText, uint8_t exitCode);
[[noreturn]] void OutOfMemory();

}  // namespace dos::runtime
