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

// The echo: characters as the screen shows them (Ctrl-Z as "^Z"); '\b' takes the character
// before the cursor back (a column back, blanked), also across a row's start; kEchoLeft only
// moves a column back; '\n' starts a new line; '\a' rings.
constexpr char kEchoLeft = '\x1D';
struct LineEditStep {
  LineEdit edit;
  Text echo;
};
LineEditStep EditLine(const LineEdit& edit, LineKey key, size_t maxChars);

// The rule a line input edits by, key after key: DOS's own (EditLine) or a resident editor that
// takes its place (DOSKEY). What a key makes of the screen is `echo` (as LineEditStep's); a
// rule that lists something (DOSKEY's F7) asks for the prompt again (`prompt`), after which
// `then` shows the line anew.
struct LineRuleStep {
  Text echo;
  bool prompt = false;
  Text then;
};
class LineRule {
 public:
  virtual ~LineRule() = default;
  virtual LineRuleStep Key(LineKey key) = 0;
  virtual LineEdit::End end() const = 0;
  virtual Text line() const = 0;
};

}  // namespace shell
