#pragma once
// What the terminal front hands on to a child program and back: the terminal is one for all
// programs of the run, and so are the keys typed ahead and a key script played into the run.

#include <cstdint>
#include <deque>

#include "platform/fronts/key_queue.h"
#include "platform/fronts/key_script.h"

namespace platform::internal {
class Reader;
class Writer;
}  // namespace platform::internal

namespace platform::terminal {

struct TerminalCarry {
  bool speakerSounding = false;             // a tone is on (the next ToneOn rings no bell)
  bool screenUp = false;                    // the alternate screen is on and shows the screen model
  std::deque<TypedKey> typed;               // typed, not yet in the type-ahead buffer
  std::deque<internal::ScriptItem> script;  // what is left of the key script
  int64_t scriptDueMs = 0;  // monotonic: the script's next item waits for it (<Wait>, <Until>)
  // Under a virtual true time, the run's clocks stand at virtualStartUtcMs when the monotonic
  // clock shows virtualStartMonotonicMs, and move on in real time: the run lasts as long as it
  // takes. 0: the run lives on the host's clock.
  int64_t virtualStartUtcMs = 0;
  int64_t virtualStartMonotonicMs = 0;
};

// The carry as the handoff's stream holds it.
void SaveCarry(internal::Writer& out, const TerminalCarry& carry);
void LoadCarry(internal::Reader& in, TerminalCarry& carry);

}  // namespace platform::terminal
