/*
 * Wraps the POSIX calls on standard input and output. TakeShellMode keeps the mode that Raw alters
 * in a copy and GiveBack sets again, so it must run before Raw: taken while raw, the raw mode
 * would pass for the shell's. ReadWaiting takes at most 512 bytes a call, so a caller repeats it
 * until false.
 */
#include "platform/fronts/terminal_device.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace platform::terminal {

bool TerminalMode::TakeShellMode() {
  known_ = tcgetattr(STDIN_FILENO, &shell_) == 0;
  return known_;
}

void TerminalMode::Raw() const {
  if (!known_) return;
  termios raw = shell_;
  raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO | ISIG | IEXTEN));
  // With ICRNL off, Enter (13) stays distinct from Ctrl-J (10).
  raw.c_iflag &= static_cast<tcflag_t>(~(IXON | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT));
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(STDIN_FILENO, TCSADRAIN, &raw);
}

void TerminalMode::GiveBack(bool now) const {
  if (known_) tcsetattr(STDIN_FILENO, now ? TCSANOW : TCSADRAIN, &shell_);
}

bool KeysFromTerminal() { return isatty(STDIN_FILENO); }
bool ScreenToTerminal() { return isatty(STDOUT_FILENO); }

TerminalSize ReadTerminalSize() {
  TerminalSize size;
  winsize told{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &told) == 0 && told.ws_row > 0 && told.ws_col > 0) {
    size.rows = told.ws_row;
    size.columns = told.ws_col;
  }
  return size;
}

void Send(const std::string& bytes) {
  if (bytes.empty()) return;
  // write bypasses stdio's buffer and would overtake text printed earlier.
  std::fflush(stdout);
  const char* data = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    const ssize_t written = write(STDOUT_FILENO, data, left);
    if (written < 0 && errno == EINTR) continue;  // a resize signal
    if (written <= 0) return;
    data += written;
    left -= static_cast<size_t>(written);
  }
}

bool ReadWaiting(std::string& bytes) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  if (poll(&input, 1, 0) <= 0 || !(input.revents & POLLIN)) return false;
  char buffer[512];
  const ssize_t count = read(STDIN_FILENO, buffer, sizeof buffer);
  if (count <= 0) return false;
  bytes.assign(buffer, static_cast<size_t>(count));
  return true;
}

void WaitForBytes(int64_t limitMs) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  // A signal also ends the sleep early, so callers must look again at what is due.
  poll(&input, 1, static_cast<int>(limitMs));
}

}  // namespace platform::terminal
