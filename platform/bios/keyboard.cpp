// The BIOS type-ahead buffer and the console unit's key reading on top of it.
#include "platform/fault_injection.h"
#include "platform/fronts/front.h"
#include "platform/machine/internal.h"
#include "platform/services.h"

namespace platform {
namespace internal {

bool PushKey(uint8_t character, uint8_t scan) {
  auto& buffer = TheMachine().keyboard.buffer;
  if (buffer.size() >= kTypeAheadSize) return false;
  buffer.emplace_back(character, scan);
  return true;
}

}  // namespace internal

bool KeyPressed() {
  internal::TheFront().Poll(true);
  const internal::KeyboardState& keyboard = internal::TheMachine().keyboard;
  return keyboard.pendingScan >= 0 || !keyboard.buffer.empty();
}

uint8_t ReadKey() {
  internal::KeyboardState& keyboard = internal::TheMachine().keyboard;
  for (;;) {
    internal::TheFront().Poll(true);
    if (keyboard.pendingScan >= 0) {
      const auto scan = static_cast<uint8_t>(keyboard.pendingScan);
      keyboard.pendingScan = -1;
      return scan;
    }
    if (!keyboard.buffer.empty()) {
      const auto [character, scan] = keyboard.buffer.front();
      keyboard.buffer.pop_front();
      if (character == 0) keyboard.pendingScan = scan;
      return character;
    }
  }
}

uint8_t ReadPromptKey() {
  struct AtPrompt {
    bool& flag;
    explicit AtPrompt(bool& waiting) : flag(waiting) { flag = true; }
    ~AtPrompt() { flag = false; }
  } atPrompt(internal::TheMachine().run.waitingAtPrompt);
  return ReadKey();
}

void CheckCtrlBreak() {
  fault_injection::AtCtrlBreakCheck();
  internal::TheFront().Show();
  internal::TheFront().Poll(false);
}

void FlushTypeAhead() { internal::TheMachine().keyboard.buffer.clear(); }

}  // namespace platform
