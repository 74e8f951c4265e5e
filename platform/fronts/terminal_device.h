#pragma once
// The user's terminal as the host has it: its mode, its size, and the bytes to and from it. The
// terminal front's only calls of the host's terminal services.

#include <termios.h>

#include <cstdint>
#include <string>

namespace platform::terminal {

// The terminal's mode: the one the shell had it in, and the raw mode a program reads its keys
// in (no echo, no line editing, no signals from keys, no flow control, bytes as they come).
class TerminalMode {
 public:
  // The mode the keys' terminal is in now becomes the shell's; false (and none known) where
  // standard input is no terminal.
  bool TakeShellMode();
  // The shell's mode, nullptr while none is known.
  const termios* ShellMode() const { return known_ ? &shell_ : nullptr; }
  // Raw mode, made from the shell's, once what was sent has gone out; nothing while none is
  // known.
  void Raw() const;
  // The shell's mode back: once what was sent has gone out, or `now`.
  void GiveBack(bool now = false) const;

 private:
  bool known_ = false;
  termios shell_{};
};

// Where the keys come from (standard input) and where the screen goes (standard output): a
// terminal, or not.
bool KeysFromTerminal();
bool ScreenToTerminal();

struct TerminalSize {
  int rows = 25, columns = 80;
};
// The screen's terminal's size; 25 x 80 where it tells none.
TerminalSize ReadTerminalSize();

// Writes `bytes` to the screen whole (after what stdio holds), also across a resize signal.
void Send(const std::string& bytes);
// What the keys' terminal has sent, as far as it comes without waiting; false when nothing has.
bool ReadWaiting(std::string& bytes);
// Sleeps until the keys' terminal sends something or `limitMs` passed.
void WaitForBytes(int64_t limitMs);

}  // namespace platform::terminal
