#include "platform/fronts/terminal_caps.h"

#include <ncursesw/term.h>

namespace platform::terminal {
namespace {

std::string Cap(const char* name) {
  const char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<const char*>(-1)) return {};
  return value;
}

// terminfo strings may ask for padding ("$<5>"); a terminal emulator needs none.
std::string WithoutPadding(std::string text) {
  for (size_t at = text.find("$<"); at != std::string::npos; at = text.find("$<", at)) {
    const size_t end = text.find('>', at);
    if (end == std::string::npos) break;
    text.erase(at, end - at + 1);
  }
  return text;
}

std::string Parameterised(const std::string& cap, int a, int b = 0) {
  if (cap.empty()) return {};
  const char* value = tiparm(cap.c_str(), a, b);
  return value ? WithoutPadding(value) : std::string();
}

}  // namespace

std::string TerminalCaps::MoveTo(int row, int column) const {
  return Parameterised(cursorAddress, row, column);
}

bool ReadTerminalCaps(int fd, TerminalCaps& caps) {
  // A process may read them twice (a start checks the terminal first); each setupterm makes a
  // description of its own, and the strings below are copies.
  if (cur_term != nullptr) del_curterm(cur_term);
  int status = 0;
  if (setupterm(nullptr, fd, &status) != 0) return false;
  caps = TerminalCaps();
  caps.cursorAddress = Cap("cup");
  caps.canPlaceCursor = !caps.cursorAddress.empty();
  caps.enterScreen = WithoutPadding(Cap("smcup"));
  caps.leaveScreen = WithoutPadding(Cap("rmcup"));
  caps.keypadOn = WithoutPadding(Cap("smkx"));
  caps.keypadOff = WithoutPadding(Cap("rmkx"));
  caps.clear = WithoutPadding(Cap("clear"));
  caps.hideCursor = WithoutPadding(Cap("civis"));
  caps.showCursor = WithoutPadding(Cap("cnorm"));
  caps.plain = WithoutPadding(Cap("sgr0"));
  caps.bold = WithoutPadding(Cap("bold"));
  caps.blink = WithoutPadding(Cap("blink"));
  caps.reverse = WithoutPadding(Cap("rev"));
  caps.underline = WithoutPadding(Cap("smul"));
  caps.enterLineDrawing = WithoutPadding(Cap("smacs"));
  caps.leaveLineDrawing = WithoutPadding(Cap("rmacs"));
  caps.enableLineDrawing = WithoutPadding(Cap("enacs"));
  if (!caps.enterLineDrawing.empty() && !caps.leaveLineDrawing.empty())
    caps.lineDrawingPairs = Cap("acsc");
  caps.ringBell = WithoutPadding(Cap("bel"));
  const std::string setaf = Cap("setaf"), setab = Cap("setab");
  const int colours = tigetnum("colors");
  if (!setaf.empty() && !setab.empty() && colours >= 8) {
    caps.colours = colours >= 16 ? 16 : 8;
    for (int c = 0; c < caps.colours; ++c) caps.foreground[c] = Parameterised(setaf, c);
    for (int c = 0; c < 8; ++c) caps.background[c] = Parameterised(setab, c);
  }
  return true;
}

TerminalCaps XtermCaps() {
  TerminalCaps caps;
  caps.canPlaceCursor = true;
  caps.colours = 16;
  caps.cursorAddress = "\x1b[%i%p1%d;%p2%dH";
  caps.enterScreen = "\x1b[?1049h";
  caps.leaveScreen = "\x1b[?1049l";
  caps.keypadOn = "\x1b[?1h\x1b=";
  caps.keypadOff = "\x1b[?1l\x1b>";
  caps.clear = "\x1b[H\x1b[2J";
  caps.hideCursor = "\x1b[?25l";
  caps.showCursor = "\x1b[?12l\x1b[?25h";
  caps.plain = "\x1b(B\x1b[m";
  caps.bold = "\x1b[1m";
  caps.blink = "\x1b[5m";
  caps.reverse = "\x1b[7m";
  caps.underline = "\x1b[4m";
  caps.enterLineDrawing = "\x1b(0";
  caps.leaveLineDrawing = "\x1b(B";
  caps.lineDrawingPairs = "``aaffggiijjkkllmmnnooppqqrrssttuuvvwwxxyyzz{{||}}~~";
  caps.ringBell = "\a";
  for (int c = 0; c < 8; ++c) {
    caps.foreground[c] = "\x1b[3" + std::to_string(c) + "m";
    caps.foreground[c + 8] = "\x1b[9" + std::to_string(c) + "m";
    caps.background[c] = "\x1b[4" + std::to_string(c) + "m";
  }
  return caps;
}

bool ReadTerminalCapsOrXterm(int fd, TerminalCaps& caps) {
  if (ReadTerminalCaps(fd, caps)) return true;
  caps = XtermCaps();
  return false;
}

}  // namespace platform::terminal
