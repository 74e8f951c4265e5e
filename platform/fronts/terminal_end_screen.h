#pragma once
// What a run leaves in the user's terminal. Pure: bytes out, for the caps the terminal has.

#include <string>

#include "platform/core/machine.h"
#include "platform/fronts/screen_painter.h"

namespace platform::terminal {

// The end of the run: the cursor and the keypad as the shell has them, and the last PC screen
// (the first `columns` of `screen`) as text with its colours in the normal screen, for a
// terminal of `terminalRows` x `terminalColumns`. Without an alternate screen the PC screen is
// on the normal one already, and the shell goes on below it; on a terminal of 24 rows, which of
// them the program showed last is its own: below all.
std::string EndScreenBytes(const ScreenPainter& painter, const internal::ScreenState& screen,
                           int columns, int terminalRows, int terminalColumns);

// What puts a terminal right that a program left in any state (it died, or this process is
// killed): mouse reports off, the cursor, plain colours, the keypad and the normal screen back,
// by `caps` (nullptr: no description is known, the common xterm sequences then).
std::string ResetBytes(const TerminalCaps* caps);

}  // namespace platform::terminal
