#include "platform/fronts/terminal_carry.h"

#include "platform/core/state_stream.h"

namespace platform::terminal {
namespace {

template <typename Stream, typename Carry>  // Carry: TerminalCarry, const for a Writer
void Transfer(Stream& s, Carry& carry) {
  s.Bool(carry.speakerSounding);
  s.Bool(carry.screenUp);
  s.Items(carry.typed, internal::kMaxItems, [&s](auto& key) {
    s.U8(key.character);
    s.U8(key.scan);
    s.I64(key.typedMs);
  });
  s.Items(carry.script, internal::kMaxItems,
          [&s](auto& item) { internal::TransferScriptItem(s, item); });
  s.I64(carry.scriptDueMs);
  s.I64(carry.virtualStartUtcMs);
  s.I64(carry.virtualStartMonotonicMs);
}

}  // namespace

void SaveCarry(internal::Writer& out, const TerminalCarry& carry) { Transfer(out, carry); }

void LoadCarry(internal::Reader& in, TerminalCarry& carry) { Transfer(in, carry); }

}  // namespace platform::terminal
