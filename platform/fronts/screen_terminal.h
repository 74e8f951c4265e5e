#pragma once
// Which terminal the terminal front shows the PC on: the one its keys come from.

#include <string>

#include "platform/fronts/terminal_caps.h"

namespace platform::terminal {

// True when stdin is a terminal and stdout is, or now is, that same terminal: with stdout piped
// elsewhere (`pc boot | tee log`) the screen goes to stdin's terminal instead, for this process
// and the programs it starts. False when there is no terminal to show the PC on.
bool ScreenOnTheKeysTerminal();

// Empty when that terminal can show the PC's screen, with its caps read; otherwise what it
// lacks, for a message after "pc: ". A start checks it before any time passes.
std::string ScreenTerminalProblem(TerminalCaps& caps);

}  // namespace platform::terminal
