#pragma once
// The interpreter's console: lines read with echo and editing, and lines written.

#include <cstdint>

#include "shell/text_rules.h"

namespace shell {

using KeyReader = uint8_t (*)();

constexpr uint8_t kCtrlC = 3;

// Reads a line with DOS's line editing (shell/line_editor.h: the template keys, BS, Esc, at
// most `maxChars`), echoing it; Enter ends it. Ctrl-C ("^C") gives an empty line and `cancelled`.
Text ReadLine(KeyReader readKey, bool* cancelled = nullptr, size_t maxChars = kMaxLineChars);

// The interpreter's output: on the screen, or into a file while a command line's output is
// redirected. Questions and the line editor's echo stay on the screen.
void Out(const Text& text);
void Say(const Text& text);  // a line
unsigned OutColumn();        // of the output's next character, from 0

// A command line's "> file" or ">> file" for as long as it lives. NUL (and PRN, for want of a
// printer) swallows the output; CON is the screen. `ok` is false when the file cannot be made.
class Redirection {
 public:
  Redirection(const Text& target, bool append);
  ~Redirection();
  Redirection(const Redirection&) = delete;
  Redirection& operator=(const Redirection&) = delete;
  bool ok() const { return ok_; }

 private:
  bool ok_ = true;
  bool active_ = false;
};

// Takes the redirections out of a command line: the target of the last ">" or ">>" (empty when
// there is none) and whether it appends. "<" and its file are dropped: programs read the keyboard.
struct Redirections {
  Text line;
  Text output;
  bool append = false;
};
Redirections SplitRedirections(const Text& line);
// A child program may leave a window set: the interpreter writes on the whole screen again,
// from where the cursor stands.
void WholeScreen();
// A DOS path made absolute and upper case: "..\X" from C:\A\B gives "C:\A\X". Empty for an
// invalid drive.
Text AbsolutePath(const Text& path);
// An existing directory (a root included); a name with wildcards is none.
bool IsDirectory(const Text& path);
// The names (without their directory) of the files that match `pattern`, in name order.
std::vector<Text> FoundNames(const Text& pattern);

}  // namespace shell
