#pragma once
// Which terminal the terminal front shows the PC on: the one its keys come from, and whether it
// can.

#include <string>

#include "platform/fronts/terminal_caps.h"

namespace platform::terminal {

// The fewest cells the PC's screen is shown in: all 80 columns, 24 of its 25 rows.
constexpr int kMinRows = 24;

// True when stdin is a terminal and stdout is, or now is, that same terminal: with stdout piped
// elsewhere (`pc boot | tee log`) the screen goes to stdin's terminal instead, for this process
// and the programs it starts. False when there is no terminal to show the PC on.
bool ScreenOnTheKeysTerminal();

// Empty when that terminal can show the PC's screen, with its caps read (xterm's where terminfo
// does not know it: `builtIn` then); otherwise what it lacks, for a message after "pc: ".
std::string ScreenTerminalProblem(TerminalCaps& caps, bool& builtIn);
// What a start checks before any time passes: ScreenTerminalProblem, and whether the terminal
// has room for `columns` columns and kMinRows rows. Where xterm's description stands in, it
// says so on standard error, once for the whole run.
std::string StartTerminalProblem(int columns);

}  // namespace platform::terminal
