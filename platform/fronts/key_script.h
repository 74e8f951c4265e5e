#pragma once
// Key scripts: the keys, clicks, mouse moves and waits of a headless run, written as text.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::internal {

struct ScriptItem {
  enum class Kind : uint8_t { kKey, kExtendedKey, kClick, kMouseMove, kWait };
  Kind kind = Kind::kKey;
  uint8_t code = 0;        // kKey: the character (code page 437); kExtendedKey: the scan code
  int16_t dx = 0, dy = 0;  // kMouseMove, in points of the 640 x 200 grid
  uint32_t ms = 0;         // kWait
};
// Parses a key script (UTF-8): characters stand for themselves, newlines are ignored, and
// <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Del> <Lt>
// <Click> <Mouse DX DY> <Wait N>. False with a message naming the fault (an unknown <Name>).
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error);

}  // namespace platform::internal
