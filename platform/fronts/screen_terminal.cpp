#include "platform/fronts/screen_terminal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>

namespace platform::terminal {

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

std::string ScreenTerminalProblem(TerminalCaps& caps) {
  if (!ScreenOnTheKeysTerminal()) return "the terminal front needs a terminal (or use --headless)";
  const char* term = std::getenv("TERM");
  const std::string named = std::string("(TERM=") + (term ? term : "");
  if (!ReadTerminalCaps(STDOUT_FILENO, caps)) {
    return "this terminal's type is not known here " + named +
           ", no terminfo entry); use another or --headless";
  }
  // A screen of cells needs a terminal that can put the cursor anywhere (TERM=dumb cannot).
  if (!caps.canPlaceCursor) {
    return "this terminal cannot place the cursor " + named + "); use another or --headless";
  }
  return {};
}

}  // namespace platform::terminal
