#pragma once
// The terminal front's own queue of typed keys and how it fills the BIOS type-ahead buffer:
// pure rules, no side effects.
//
// A paste of any length arrives whole: each time the program looks for a key and has taken the
// ones before, it gets the next, as from a fast typist; a FlushTypeAhead before its wait swallows
// none of them. Only a key that the program leaves waiting for kTypedKeyHoldMs goes into the
// buffer anyway, as a PC takes keys when they are typed, so a program that reads no key for long
// fills the buffer's 15 places, and the PC beeps for every key beyond.

#include <cstdint>
#include <deque>

namespace platform::terminal {

struct TypedKey {
  uint8_t character = 0;  // code page 437; 0 for an extended key
  uint8_t scan = 0;
  int64_t typedMs = 0;    // when it came, on the monotonic clock
};

constexpr int64_t kTypedKeyHoldMs = 2000;

// Moves keys from the front of `queue` into the buffer through `push` (false: the buffer is
// full): one when `programWaits` (a poll for a key found the buffer empty), then every key typed
// kTypedKeyHoldMs or more before `nowMs`. Gives how many of those were lost to a full buffer.
template <typename Push>
int FillTypeAhead(std::deque<TypedKey>& queue, bool programWaits, int64_t nowMs, Push push) {
  if (programWaits && !queue.empty()) {
    push(queue.front());
    queue.pop_front();
  }
  int lost = 0;
  while (!queue.empty() && nowMs - queue.front().typedMs >= kTypedKeyHoldMs) {
    if (!push(queue.front())) ++lost;
    queue.pop_front();
  }
  return lost;
}

}  // namespace platform::terminal
