#pragma once
// The interpreter's console: lines read with echo and editing, and lines written.

#include <cstdint>

#include "shell/text_rules.h"

namespace shell {

using KeyReader = uint8_t (*)();

// Reads a line, echoing it: printable keys are added (at most `maxChars`), BS takes the last
// one back, Esc starts the line afresh ("\" and a new line, as DOS does), Enter ends it.
// Ctrl-C ("^C") gives an empty line and `cancelled`. Extended keys are ignored.
Text ReadLine(KeyReader readKey, bool* cancelled = nullptr, size_t maxChars = kMaxLineChars);

// While it lives, Ctrl-C reaches the interpreter as a key instead of ending it.
class BreakAsKey {
 public:
  BreakAsKey();
  ~BreakAsKey();
  BreakAsKey(const BreakAsKey&) = delete;
  BreakAsKey& operator=(const BreakAsKey&) = delete;

 private:
  bool saved_;
};

void Say(const Text& text);  // a line
// A child program may leave a window set: the interpreter writes on the whole screen again,
// from where the cursor stands.
void WholeScreen();
// A DOS path made absolute and upper case: "..\X" from C:\A\B gives "C:\A\X". Empty for an
// invalid drive.
Text AbsolutePath(const Text& path);
// An existing directory (a root included); a name with wildcards is none.
bool IsDirectory(const Text& path);

}  // namespace shell
