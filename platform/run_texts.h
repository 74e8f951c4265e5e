#pragma once
// What a headless run reads and writes as text, for the fronts and for whoever runs the
// programs elsewhere the way `pc run` does (dosrun, in DOSBox): a key script (--keys, --type)
// as its items, and a row of the screen as the screen file (--screen) holds it. Pure rules.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/services.h"

namespace platform {

// Key scripts: the keys, clicks, mouse moves and waits of a headless run, written as text.
struct ScriptItem {
  enum class Kind : uint8_t { kKey, kExtendedKey, kClick, kMouseMove, kWait, kUntil };
  static constexpr Kind kLastKind = Kind::kUntil;
  Kind kind = Kind::kKey;
  uint8_t code = 0;        // kKey: the character (code page 437); kExtendedKey: the scan code
  uint8_t scan = 0;        // kKey: its scan code
  int16_t dx = 0, dy = 0;  // kMouseMove, in points of the 640 x 200 grid
  uint32_t ms = 0;         // kWait: how long; kUntil: the time of day to wait for, ms after 0:00
};

// Parses a key script (UTF-8): characters stand for themselves, newlines are ignored, and
// <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Del> <Lt>
// <F1>..<F12> <Ctrl-A>..<Ctrl-Z> <Click> <Mouse DX DY> <Wait N> <Until HH:MM:SS>. False with a
// message naming the fault (an unknown <Name>).
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error);

// A row of the screen's characters as a line of the screen file (ScreenText): UTF-8, trailing
// blanks removed, no line end.
std::string ScreenFileLine(const Text& row);

}  // namespace platform
