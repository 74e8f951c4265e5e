#pragma once
// What the host's signals do to the user's terminal: a kill gives it back before the process
// ends, and a resize is noted for the next paint. The handlers call only async-signal-safe
// functions; what they need is prepared beforehand.

#include <termios.h>

#include <string>

namespace platform::terminal {

// From now on a SIGTERM, SIGHUP or SIGINT (a program's raw mode lets the terminal send none: it
// comes from kill) gives the terminal back to `mode` (nullptr: leaves the mode) with `bytes`
// before the process ends; the child program goes first, which would go on drawing after the
// terminal was given back. A signal that was ignored when the process started stays ignored
// (nohup).
void ArmKillRestore(const termios* mode, const std::string& bytes);
// The terminal was given back the ordinary way; a kill now simply ends the process.
void DisarmKillRestore();

// From now on a SIGWINCH is noted; one noted before is forgotten.
void WatchResizes();
// Whether the terminal was resized since the last call, once.
bool TakeResize();
// As if it had been: a child program may have seen a resize that this process did not.
void NoteResize();

}  // namespace platform::terminal
