#pragma once
// The devices every directory holds. NUL swallows what is written and reads as empty; so do the
// printer and serial devices, to which nothing is attached; CON is the screen and the keyboard.
// Which name stands for which is DOS's (dos/dos_names.h); a handle lent to a child program
// carries its device in the machine state.

#include <cstdint>

namespace platform::internal {

enum class Device : uint8_t { kNone, kNul, kConsole };

}  // namespace platform::internal
