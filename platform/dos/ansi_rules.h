#pragma once
// ANSI.SYS's escape sequences as pure rules: the parser takes the bytes written to CON one at a
// time and says which are shown and which sequence they completed; the attribute rule gives the
// colours of ESC[...m. No screen, no state beyond the parser's, and that is the bytes it holds
// back (`raw`): a parser fed them afresh stands where it stood.
//
//   ESC[r;cH  ESC[r;cf   the cursor to row r, column c (from 1; missing: 1)
//   ESC[nA B C D          n rows up, down, columns right, left (missing: 1), stopping at an edge
//   ESC[s  ESC[u          saves and restores the cursor's position
//   ESC[2J                erases the screen (any J does), the cursor to its top left
//   ESC[K                 erases from the cursor to the line's end
//   ESC[a;b;...m          attributes: 0 normal, 1 bright, 4 underline (no colour for it on a colour
//                         screen), 5 blink, 7 reverse, 8 hidden, 30-37 foreground, 40-47 background
//   ESC[=nh  ESC[?nh      text mode n (0, 1: 40x25; 2, 3: 80x25); 7 wraps at the line's end
//   ESC[=nl               the same, but 7 stops wrapping
// Key reassignment (ESC[...p) and the cursor report (ESC[6n) are taken whole and do nothing: text
// shown on the screen never changes what a key types. A sequence the driver does not know shows
// its bytes, as without the driver.

#include <cstdint>
#include <string>

#include "platform/core/machine.h"  // kMaxAnsiSequence

namespace platform::internal {

constexpr uint8_t kMaxAnsiParameters = 16;

struct AnsiSequence {
  char final = 0;  // the letter that ends it: 'H', 'm', ...; 0: none completed
  char mark = 0;   // '=' or '?' right after the '[', else 0
  uint8_t count = 0;
  uint16_t parameters[kMaxAnsiParameters] = {};
  // The parameter at `index`, or `missing` when it was not given (or given empty).
  uint16_t Parameter(uint8_t index, uint16_t missing) const;
  bool given[kMaxAnsiParameters] = {};
};

struct AnsiParser {
  enum class Phase : uint8_t { kText, kEscape, kParameters, kQuoted };
  Phase phase = Phase::kText;
  AnsiSequence sequence;
  std::string raw;  // the bytes of the sequence so far, to show when it comes to nothing
};

struct AnsiStep {
  std::string shown;      // bytes for the screen, as written without the driver
  AnsiSequence sequence;  // final != 0: a sequence completed with this byte
};
AnsiStep FeedAnsi(AnsiParser& parser, uint8_t byte);

// The attribute that ESC[...m (`sequence`) makes of `attr` (PC order: bits 0-2 foreground,
// 3 bright, 4-6 background, 7 blink).
uint8_t AnsiAttribute(uint8_t attr, const AnsiSequence& sequence);

}  // namespace platform::internal
