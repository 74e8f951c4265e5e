#pragma once
// DOS's buffered line input as a pure rule: a key turns one state of the typed line into the
// next and says what to echo. The template is the line entered last:
//   F1, Right   its next character          F2 x  its characters up to the next x
//   F3          the rest of it              F4 x  skips its characters up to the next x
//   Del         skips its next character    F5    the typed line becomes it ("@", new line)
//   Ins         typed characters no longer step over its characters (again: they do)
//   BS, Left    take the last character back (and one of the template)
//   Esc         cancels the line ("\", new line)    F6, Ctrl-Z   the character Ctrl-Z ("^Z")
//   Enter       ends the line, which becomes the template    Ctrl-C   cancels the input ("^C")
// Other control characters and extended keys are ignored; a full line rings.

#include <cstdint>

#include "shell/text_rules.h"

namespace shell {

struct LineKey {
  uint8_t character = 0;  // 0: an extended key, whose scan code follows
  uint8_t scan = 0;
};

struct LineEdit {
  enum class Pending : uint8_t { kNone, kCopyUpTo, kSkipUpTo };  // F2, F4 wait for their character
  enum class End : uint8_t { kNone, kEntered, kCancelled };
  Text line;
  Text templ;
  size_t templatePos = 0;  // the template's character that F1 gives next
  bool insert = false;
  Pending pending = Pending::kNone;
  End end = End::kNone;
};

// The echo: characters as the screen shows them (Ctrl-Z as "^Z"); '\b' takes one column back,
// also across a row's start; '\n' starts a new line; '\a' rings.
struct LineEditStep {
  LineEdit edit;
  Text echo;
};
LineEditStep EditLine(const LineEdit& edit, LineKey key, size_t maxChars);

}  // namespace shell
