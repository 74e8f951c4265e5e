// The BIOS type-ahead buffer and the console unit's key reading on top of it.
#include "platform/bios/keyboard.h"

#include <cstddef>

#include "platform/core/front.h"
#include "platform/core/machine.h"
#include "platform/fault_injection.h"
#include "platform/services.h"

namespace platform {
namespace internal {

bool PushKey(uint8_t character, uint8_t scan) {
  auto& buffer = TheMachine().keyboard.buffer;
  if (buffer.size() >= kTypeAheadSize) return false;
  buffer.emplace_back(character, scan);
  return true;
}

bool KeyWaiting() {
  const KeyboardState& keyboard = TheMachine().keyboard;
  return !keyboard.buffer.empty() || keyboard.pendingScan >= 0;
}

bool CtrlBreakEnds(uint8_t character) {
  return character == kKeyCtrlC && TheMachine().screen.ctrlBreakCheck;
}

void EndByCtrlBreak() {
  Machine& machine = TheMachine();
  machine.keyboard.buffer.clear();
  machine.run.endedHow = 1;
  Halt(0);
}

}  // namespace internal

bool KeyPressed() {
  internal::TheFront().Poll(true);
  const internal::KeyboardState& keyboard = internal::TheMachine().keyboard;
  return keyboard.pendingScan >= 0 || !keyboard.buffer.empty();
}

bool KeysToCome() { return internal::KeyWaiting() || internal::TheFront().KeysToCome(); }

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
  internal::TheFront().TakeTypedKeys();
}

// Ctrl-C stands for Ctrl-Break, for which the BIOS empties its buffer: the keys typed before
// it are gone, and a loop that reads no key sees it however much was typed ahead.
bool TakeCtrlBreak() {
  CheckCtrlBreak();
  internal::TheFront().OfferKey(kKeyCtrlC, 0);
  auto& buffer = internal::TheMachine().keyboard.buffer;
  for (size_t i = 0; i < buffer.size(); ++i) {
    const auto [character, scan] = buffer[i];
    if (character == kKeyCtrlC || (character == 0 && scan == 0)) {
      buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(i) + 1);
      return true;
    }
  }
  return false;
}

bool TakeExtendedKey(uint8_t scan) {
  internal::Front& front = internal::TheFront();
  CheckCtrlBreak();
  front.OfferKey(0, scan);
  internal::KeyboardState& keyboard = internal::TheMachine().keyboard;
  if (keyboard.pendingScan < 0 && !keyboard.buffer.empty() &&
      keyboard.buffer.front() == std::make_pair(uint8_t{0}, scan)) {
    keyboard.buffer.pop_front();
    return true;
  }
  front.Rest();
  return false;
}

void FlushTypeAhead() { internal::TheMachine().keyboard.buffer.clear(); }

}  // namespace platform
