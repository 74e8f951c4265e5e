#pragma once
// Between the devices and the two fronts: what the console, keyboard, mouse and speaker ask of
// the front that shows the machine (the terminal, or nothing when headless).

#include <cstddef>
#include <cstdint>

namespace platform::internal {

// The type-ahead buffer of the BIOS holds this many keys; further keys are dropped.
constexpr size_t kTypeAheadSize = 15;
// Puts a key into the type-ahead buffer; false when it is full.
bool PushKey(uint8_t character, uint8_t scan);
// The BIOS scan code that comes with a plain key (Enter, Esc, Backspace, Tab, blank), else 0.
uint8_t ScanCodeOf(uint8_t character);

// The driver's view of the pointer (ignored without a driver): a move by points, a button
// (0 left, 1 right, 2 middle) going down or up.
void MoveMouse(int dx, int dy);
void PressMouseButton(uint16_t button, bool down);

// Headless: time passes by 1 ms, and a poll for a key takes the next key-script item.
void PollHeadless(bool waitingForKey);

void SoundBell();                       // BEL written to the console; terminal only
void SpeakerChanged(bool on);           // terminal: a bell at the start of a tone sequence
void SleepMilliseconds(uint32_t waitMs);  // terminal: a real wait that keeps reading input

}  // namespace platform::internal
