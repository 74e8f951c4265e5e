#pragma once
// Which terminal the terminal front shows the PC on: the one its keys come from.

namespace platform::terminal {

// True when stdin is a terminal and stdout is, or now is, that same terminal: with stdout piped
// elsewhere (`pc boot | tee log`) the screen goes to stdin's terminal instead, for this process
// and the programs it starts. False when there is no terminal to show the PC on.
bool ScreenOnTheKeysTerminal();

}  // namespace platform::terminal
