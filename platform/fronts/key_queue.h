#pragma once
// The terminal front's own queue of typed keys and how it fills the BIOS type-ahead buffer:
// pure rules, no side effects.
//
// A paste of any length arrives whole: each time the program looks for a key and has taken the
// ones before, it gets the next, as from a fast typist; a FlushTypeAhead before its wait swallows
// none of them. DOS's Ctrl-Break check between a batch file's lines takes in what the buffer has
// room for, as a PC holds it. A key that the program leaves waiting for kTypedKeyHoldMs goes into
// the buffer anyway, as a PC takes keys when they are typed, so a program that reads no key for
// long fills the buffer's 15 places, and the PC beeps for every key beyond.

#include <cstddef>
#include <cstdint>
#include <deque>

namespace platform::terminal {

struct TypedKey {
  uint8_t character = 0;  // code page 437; 0 for an extended key
  uint8_t scan = 0;
  int64_t typedMs = 0;  // when it came, on the monotonic clock
};

constexpr int64_t kTypedKeyHoldMs = 2000;

// Moves keys from the front of `queue` into the buffer through `push` (false: the buffer is
// full): up to `taken` of them as far as it has room (1 when a poll for a key found the buffer
// empty; all at the Ctrl-Break check), then every key typed kTypedKeyHoldMs or more before
// `nowMs`. Gives how many of those were lost to a full buffer.
template <typename Push>
int FillTypeAhead(std::deque<TypedKey>& queue, size_t taken, int64_t nowMs, Push push) {
  for (; taken > 0 && !queue.empty() && push(queue.front()); --taken) queue.pop_front();
  int lost = 0;
  while (!queue.empty() && nowMs - queue.front().typedMs >= kTypedKeyHoldMs) {
    if (!push(queue.front())) ++lost;
    queue.pop_front();
  }
  return lost;
}

}  // namespace platform::terminal
