#include "platform/fronts/screen_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace platform::terminal {
namespace {

std::string TermNamed() {
  const char* term = std::getenv("TERM");
  return std::string("(TERM=") + (term ? term : "") + ")";
}

}  // namespace

bool ScreenOnTheKeysTerminal() {
  if (!isatty(STDIN_FILENO)) return false;
  if (isatty(STDOUT_FILENO)) return true;
  const char* name = ttyname(STDIN_FILENO);
  if (name == nullptr) return false;
  const int terminal = open(name, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (terminal < 0) return false;
  const bool moved = dup2(terminal, STDOUT_FILENO) == STDOUT_FILENO;  // inherited by children
  close(terminal);
  return moved;
}

std::string ScreenTerminalProblem(TerminalCaps& caps, bool& builtIn) {
  builtIn = false;
  if (!ScreenOnTheKeysTerminal()) return "the terminal front needs a terminal (or use --headless)";
  builtIn = !ReadTerminalCapsOrXterm(STDOUT_FILENO, caps);
  // A screen of cells needs a terminal that can put the cursor anywhere (TERM=dumb cannot).
  if (!caps.canPlaceCursor) {
    return "this terminal cannot place the cursor " + TermNamed() + "; use another or --headless";
  }
  return {};
}

std::string StartTerminalProblem(int columns) {
  TerminalCaps caps;
  bool builtIn = false;
  if (std::string problem = ScreenTerminalProblem(caps, builtIn); !problem.empty()) return problem;
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row < kMinRows || size.ws_col < columns)) {
    return "this terminal has " + std::to_string(size.ws_col) + "x" + std::to_string(size.ws_row) +
           " cells; the PC needs " + std::to_string(columns) + "x" + std::to_string(kMinRows) +
           ": enlarge the window, or use --headless";
  }
  if (builtIn) {
    std::fprintf(stderr,
                 "pc: this terminal's type is not known here %s, no terminfo entry: "
                 "the PC takes it for an xterm\n",
                 TermNamed().c_str());
  }
  return {};
}

}  // namespace platform::terminal
