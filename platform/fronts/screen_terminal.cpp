#include "platform/fronts/screen_terminal.h"

#include <fcntl.h>
#include <unistd.h>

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

}  // namespace platform::terminal
