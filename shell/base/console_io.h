#pragma once
// The interpreter's console: what it writes, the keys its questions read, and the paths and
// directories its commands look at. Its lines are read by DOS's buffered line input
// (platform/dos_system.h).

#include <cstdint>

#include "shell/base/text_rules.h"

namespace shell {

// The interpreter's output: its standard output, the screen unless redirected (a pipe, "> file").
// Questions and the line editor's echo stay on the screen; PAUSE, DATE and TIME write their
// texts here, as DOS does ("PAUSE > NUL", "ECHO.|DATE >> LOG").
void Out(const Text& text);
void Say(const Text& text);  // a line
unsigned OutColumn();        // of the output's next character, from 0

// The keys a command's question reads (DEL's, PAUSE's, COPY's, a new date or time): from the
// standard input while it is redirected, as DOS's console input reads it there ("ECHO J| DEL
// *.*"); from the keyboard when it is the console, and once the redirected input is used up, so
// that no question waits on an empty file for ever.
uint8_t ReadInputKey();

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
