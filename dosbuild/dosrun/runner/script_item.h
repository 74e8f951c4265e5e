#pragma once
// One item of a key script as dosrun hands it to TWRUN.EXE in KEYS.BIN (little endian).

#include <cstdint>

namespace dosrun {

enum ScriptKind : uint8_t {
  kItemKey = 1,          // code: the character (code page 437), a: its scan code
  kItemExtendedKey = 2,  // code: the scan code
  kItemClick = 3,
  kItemMouseMove = 4,  // a, b: DX, DY in points
  kItemWait = 5,       // a, b: the low and high half of the milliseconds
  kItemUntil = 6,      // a, b: the low and high half of the time of day in milliseconds
};

struct __attribute__((packed)) ScriptItem {
  uint8_t kind = 0;
  uint8_t code = 0;
  uint16_t a = 0, b = 0;
};
static_assert(sizeof(ScriptItem) == 6, "six bytes an item");

}  // namespace dosrun
