#pragma once
// What the user's terminal understands, from its terminfo description: the few control strings
// the terminal front sends. Kept apart so that terminfo's macros stay inside one file.

#include <string>

namespace platform::terminal {

struct TerminalCaps {
  bool canPlaceCursor = false;
  int colours = 0;                       // 0: none, 8 or 16 (more count as 16)
  std::string enterScreen, leaveScreen;  // the alternate screen (empty where there is none)
  std::string keypadOn, keypadOff;
  std::string clear;
  std::string hideCursor, showCursor;
  std::string plain;  // all attributes and colours off
  std::string bold, blink, reverse, underline;
  // The line-drawing set: switched on and off, made ready (where a terminal needs it), and its
  // characters as pairs of the VT100 character and the terminal's (terminfo acsc).
  std::string enterLineDrawing, leaveLineDrawing, enableLineDrawing, lineDrawingPairs;
  std::string ringBell;
  std::string foreground[16], background[8];  // ANSI colour numbers
  std::string cursorAddress;                  // terminfo's parameterised string, for MoveTo

  std::string MoveTo(int row, int column) const;  // 0-based
};

// The caps of $TERM; false when the terminal has no description.
bool ReadTerminalCaps(int fd, TerminalCaps& caps);
// xterm's, for tests and for a terminal that terminfo does not know: most of those are
// emulators that follow xterm (kitty, alacritty, foot, wezterm, st ... over ssh to a host that
// lacks their entries).
TerminalCaps XtermCaps();
// The caps of $TERM, or xterm's where there is no description (then false).
bool ReadTerminalCapsOrXterm(int fd, TerminalCaps& caps);

}  // namespace platform::terminal
