// The vectors of the program's own Ctrl-Break and critical-error handlers (handlers.S): set at
// the start, given back on every way out. DOS also gives back int 23h and 24h from the PSP when
// it ends a program itself.
#include "dosbuild/runtime/runtime.h"
#include "dosbuild/services/bios.h"

extern "C" {
void BreakHandler();
void CriticalErrorHandler();
extern uint8_t BreakSeen, BreakEnds;  // in the code segment
}

namespace dos::runtime {
namespace {

constexpr uint8_t kBreakVector = 0x23, kCriticalErrorVector = 0x24;
constexpr uint16_t kBufferHead = 0x1A, kBufferTail = 0x1C, kBufferStart = 0x80, kBufferEnd = 0x82;
constexpr uint16_t kCtrlCKey = 0x2E03;
constexpr uint8_t kNotCarriedOutBreak = 1;  // the exit code of an end by Ctrl-Break DOS left to us

struct Vector {
  uint16_t offset = 0, segment = 0;
};
Vector oldBreak, oldCriticalError;
bool installed = false;

Vector Swap(uint8_t number, Vector to) {
  const uint16_t at = static_cast<uint16_t>(number * 4);
  InterruptsOff();
  const Vector old{PeekWord(0, at), PeekWord(0, at + 2)};
  PokeWord(0, at, to.offset);
  PokeWord(0, at + 2, to.segment);
  InterruptsOn();
  return old;
}

Vector Ours(void (*handler)()) {
  return Vector{Offset(reinterpret_cast<const void*>(handler)), PspSegment()};
}

uint8_t CodeByte(const uint8_t& where) { return PeekByte(PspSegment(), Offset(&where)); }
void SetCodeByte(const uint8_t& where, uint8_t value) {
  PokeByte(PspSegment(), Offset(&where), value);
}

// The type-ahead buffer holds this key alone.
void OnlyKey(uint16_t key) {
  InterruptsOff();
  const uint16_t head = PeekWord(kBiosDataSegment, kBufferHead);
  uint16_t tail = static_cast<uint16_t>(head + 2);
  if (tail == PeekWord(kBiosDataSegment, kBufferEnd)) {
    tail = PeekWord(kBiosDataSegment, kBufferStart);
  }
  PokeWord(kBiosDataSegment, head, key);
  PokeWord(kBiosDataSegment, kBufferTail, tail);
  InterruptsOn();
}

}  // namespace

void InstallHandlers() {
  oldBreak = Swap(kBreakVector, Ours(BreakHandler));
  oldCriticalError = Swap(kCriticalErrorVector, Ours(CriticalErrorHandler));
  installed = true;
}

void RestoreHandlers() {
  if (!installed) return;
  installed = false;
  Swap(kCriticalErrorVector, oldCriticalError);
  Swap(kBreakVector, oldBreak);
}

bool TakeBreak() {
  if (!CodeByte(BreakSeen)) return false;
  SetCodeByte(BreakSeen, 0);
  return true;
}

[[noreturn]] void ExitProgram(uint8_t exitCode) {
  RestoreHandlers();
  Regs r;
  r.ax = static_cast<uint16_t>(0x4C00 | exitCode);
  Call<0x21>(r);
  __builtin_unreachable();
}

// DOS ends a program at Ctrl-Break only when it finds one, and then tells the parent so
// (termination type 1): a Ctrl-C alone in the type-ahead buffer for its check of the input
// status, and the handler answers that DOS is to end the program. A DOS that checks nothing
// there (DOSBox) comes back; then the program ends with exit code 1, as one left without a
// result: a parent (the corrector, a batch file's IF ERRORLEVEL) must not take it for success.
[[noreturn]] void EndByBreak() {
  OnlyKey(kCtrlCKey);
  SetCodeByte(BreakEnds, 1);
  Regs r;
  r.ax = 0x0B00;
  Call<0x21>(r);
  SetCodeByte(BreakEnds, 0);
  // The Ctrl-C is not left to the parent.
  PokeWord(kBiosDataSegment, kBufferTail, PeekWord(kBiosDataSegment, kBufferHead));
  ExitProgram(kNotCarriedOutBreak);
}

}  // namespace dos::runtime
