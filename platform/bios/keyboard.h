#pragma once
// Inside the platform: the keyboard's side toward the fronts, which type into the BIOS's
// type-ahead buffer (the programs read it through services.h).

#include <cstddef>
#include <cstdint>

namespace platform::internal {

// The type-ahead buffer of the BIOS holds this many keys; further keys are dropped.
constexpr size_t kTypeAheadSize = 15;
// Puts a key into the type-ahead buffer; false when it is full.
bool PushKey(uint8_t character, uint8_t scan);
// True when a key waits in the type-ahead buffer (or half read).
bool KeyWaiting();

// A key typed or scripted: a Ctrl-C while the program's Ctrl-Break check is on is Ctrl-Break,
// which ends the program at once (EndByCtrlBreak), whatever keys wait before it; any other key
// the front hands on to the buffer.
bool CtrlBreakEnds(uint8_t character);
// Ends the program as DOS does at Ctrl-Break: exit code 0, ended by Ctrl-Break (high byte 1 of
// ChildExitCode); the BIOS empties the type-ahead buffer, and a front its own queue before.
[[noreturn]] void EndByCtrlBreak();

}  // namespace platform::internal
