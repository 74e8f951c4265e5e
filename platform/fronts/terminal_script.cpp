#include "platform/fronts/terminal_script.h"

#include "platform/bios/keyboard.h"
#include "platform/fronts/script_play.h"

namespace platform::terminal {

using Kind = internal::ScriptItem::Kind;

bool TakeDueItem(TerminalCarry& carry, int64_t nowMs, bool keyWaiting, internal::ScriptItem& item) {
  if (carry.script.empty() || nowMs < carry.scriptDueMs || !carry.typed.empty() || keyWaiting) {
    return false;
  }
  item = carry.script.front();
  carry.script.pop_front();
  return true;
}

bool PlayItem(TerminalCarry& carry, const internal::ScriptItem& item, int64_t nowMs) {
  switch (item.kind) {
    case Kind::kKey:
      if (internal::CtrlBreakEnds(item.code))
        internal::EndByCtrlBreak();  // nothing waits before it
      carry.typed.push_back(TypedKey{item.code, item.scan, nowMs});
      break;
    case Kind::kExtendedKey: carry.typed.push_back(TypedKey{0, item.code, nowMs}); break;
    case Kind::kClick:
    case Kind::kMouseMove: internal::PlayMouseItem(item); return true;
    case Kind::kWait: carry.scriptDueMs = nowMs + item.ms; break;
    case Kind::kUntil: carry.scriptDueMs = nowMs + internal::MsUntilTrueTime(item.ms); break;
  }
  return false;
}

bool ScriptOffers(const std::deque<internal::ScriptItem>& script, uint8_t character, uint8_t scan) {
  if (script.empty()) return false;
  const internal::ScriptItem& next = script.front();
  const bool offered = character != 0 ? next.kind == Kind::kKey && next.code == character
                                      : next.kind == Kind::kExtendedKey && next.code == scan;
  return offered || next.kind == Kind::kWait || next.kind == Kind::kUntil;
}

}  // namespace platform::terminal
