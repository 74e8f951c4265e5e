#pragma once
// DOSKEY's line editing at the prompt as a pure rule, beside DOS's own (dos_system.h): the
// cursor moves within the line, and the lines entered before come back.
//   Left, Right      a character back and on (Right at the line's end: F1)
//   Ctrl-Left/Right  a word back and on          Home, End    the line's start and end
//   Ins              insert or overwrite (/INSERT, /OVERSTRIKE: how lines start)
//   BS, Del          the character before, under the cursor
//   Ctrl-Home/End    deletes to the line's start, end        Esc    clears the line
//   Up, Down         the line entered before, after the one shown
//   PgUp, PgDn       the oldest, the newest line
//   F7               lists the lines with their numbers     Alt-F7  forgets them
//   F8               the last line that begins as the typed part does (again: the one before)
//   F9               asks for a line's number and shows that line
//   Alt-F10          forgets the macros
//   F1, F3, F2 x     the template's next character, its rest, its characters up to x
//   F4 x             deletes up to the next x      F6, Ctrl-Z   the character Ctrl-Z
//   Enter            ends the line, which DOSKEY keeps     Ctrl-C  cancels it ("^C")

#include <cstdint>

#include "platform/dos_system.h"
#include "shell/prompt/doskey_memory.h"

namespace shell {

using platform::kEchoLeft, platform::LineEnd, platform::LineKey, platform::LineRuleStep;

struct DoskeyEdit {
  enum class Pending : uint8_t { kNone, kLineNumber, kCopyUpTo, kDeleteUpTo };
  Text line;
  size_t cursor = 0;
  bool insert = false;
  size_t recall = 0;  // the line shown by Up and Down; history.size(): none
  Text templ;         // the line entered last
  Pending pending = Pending::kNone;
  Text number;  // F9's digits so far
  LineEnd end = LineEnd::kNone;
};

// A new line: empty, in DOSKEY's mode, no line recalled yet.
DoskeyEdit StartDoskeyLine(const DoskeyMemory& memory, const Text& templ);

struct DoskeyStep {
  DoskeyEdit edit;
  DoskeyMemory memory;  // Enter keeps the line; Alt-F7 and Alt-F10 forget
  LineRuleStep shown;
};
DoskeyStep EditDoskeyLine(const DoskeyEdit& edit, const DoskeyMemory& memory, LineKey key,
                          size_t maxChars);

// The prompt of F9.
constexpr char kDoskeyLineNumber[] = "Zeilennummer: ";

}  // namespace shell
