#pragma once
// How long a poll for a key that found none may sleep: pure rules, no side effects.

#include <cstdint>

namespace platform::terminal {

// Polls in a row that return at once: a program that looks for a key between steps of work
// is not slowed, only one that does nothing but wait.
constexpr int kImmediatePolls = 3;

// The sleep for the `idlePolls`-th poll in a row that found no key, at PC clock `clockMs`:
// none for the first few, then up to the clock's next full second (when a clock line changes).
// `escLeftMs` (-1: none) is how long a lone ESC still waits to become the Esc key.
constexpr int64_t IdleSleepMs(int idlePolls, int64_t clockMs, int64_t escLeftMs) {
  if (idlePolls <= kImmediatePolls) return 0;
  const int64_t intoSecond = ((clockMs % 1000) + 1000) % 1000;
  const int64_t toNextSecond = 1000 - intoSecond;
  return escLeftMs >= 0 && escLeftMs < toNextSecond ? escLeftMs + 1 : toNextSecond;
}

}  // namespace platform::terminal
