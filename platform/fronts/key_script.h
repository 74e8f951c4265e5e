#pragma once
// Key scripts: the keys, clicks, mouse moves and waits of a headless run, written as text.

#include <cstdint>
#include <string>
#include <vector>

namespace platform::internal {

struct ScriptItem {
  enum class Kind : uint8_t { kKey, kExtendedKey, kClick, kMouseMove, kWait, kUntil };
  static constexpr Kind kLastKind = Kind::kUntil;
  Kind kind = Kind::kKey;
  uint8_t code = 0;        // kKey: the character (code page 437); kExtendedKey: the scan code
  uint8_t scan = 0;        // kKey: its scan code
  int16_t dx = 0, dy = 0;  // kMouseMove, in points of the 640 x 200 grid
  uint32_t ms = 0;         // kWait: how long; kUntil: the time of day to wait for, ms after 0:00
};
// An item as the handoff's stream carries it (a Writer or a Reader); a read item of a kind that
// no front plays fails the stream.
template <typename Stream, typename Item>  // Item: ScriptItem, const for a Writer
void TransferScriptItem(Stream& s, Item& item) {
  s.U8(item.kind);
  s.U8(item.code);
  s.U8(item.scan);
  s.U16(item.dx);
  s.U16(item.dy);
  s.U32(item.ms);
  if constexpr (Stream::kReading) {
    if (static_cast<uint8_t>(item.kind) > static_cast<uint8_t>(ScriptItem::kLastKind)) s.Fail();
  }
}

// Parses a key script (UTF-8): characters stand for themselves, newlines are ignored, and
// <Enter> <Esc> <BS> <Tab> <Up> <Down> <Left> <Right> <Home> <End> <PgUp> <PgDn> <Del> <Lt>
// <F1>..<F12> <Ctrl-A>..<Ctrl-Z> <Click> <Mouse DX DY> <Wait N> <Until HH:MM:SS>. False with a
// message naming the fault (an unknown <Name>).
bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error);

// <Until>: how long from the true time `trueNowMs` (a wall clock, ms since 1970) until its time
// of day is `timeOfDayMs`. The next such moment counts when it comes within 12 hours (so 23:59:50
// waits for 00:00:05); one further away has passed, as has the moment itself: 0.
int64_t MsUntilTimeOfDay(int64_t trueNowMs, uint32_t timeOfDayMs);

}  // namespace platform::internal
