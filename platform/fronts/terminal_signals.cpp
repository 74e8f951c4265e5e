#include "platform/fronts/terminal_signals.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>

#include "platform/dos/program_life.h"

namespace platform::terminal {
namespace {

volatile sig_atomic_t resized = 0;

void OnResize(int) { resized = 1; }

struct KillRestore {
  termios mode{};
  bool haveMode = false;
  char bytes[256] = {};
  size_t length = 0;
};
KillRestore killRestore;
volatile sig_atomic_t killRestoreArmed = 0;
constexpr int kKillSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnKill(int sig) {
  // The child program goes first; this process ends once it has cleared up after it.
  const bool afterChild = internal::KillChildFirst(sig);
  if (killRestoreArmed) {
    size_t done = 0;
    while (done < killRestore.length) {
      const ssize_t written =
          write(STDOUT_FILENO, killRestore.bytes + done, killRestore.length - done);
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) break;
      done += static_cast<size_t>(written);
    }
    if (killRestore.haveMode) tcsetattr(STDIN_FILENO, TCSANOW, &killRestore.mode);
  }
  // The handler was reset on entry and the signal is not held back: this ends the process as
  // the signal would have.
  if (!afterChild) raise(sig);
}

}  // namespace

void ArmKillRestore(const termios* mode, const std::string& bytes) {
  sigset_t block, old;
  sigemptyset(&block);
  for (int sig : kKillSignals) sigaddset(&block, sig);
  sigprocmask(SIG_BLOCK, &block, &old);
  killRestore.haveMode = mode != nullptr;
  if (mode) killRestore.mode = *mode;
  killRestore.length = std::min(bytes.size(), sizeof killRestore.bytes);
  std::memcpy(killRestore.bytes, bytes.data(), killRestore.length);
  killRestoreArmed = 1;
  for (int sig : kKillSignals) {
    struct sigaction current {};
    sigaction(sig, nullptr, &current);
    if (current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnKill;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER;
    sigaction(sig, &action, nullptr);
  }
  sigprocmask(SIG_SETMASK, &old, nullptr);
}

void DisarmKillRestore() { killRestoreArmed = 0; }

void WatchResizes() {
  struct sigaction action {};
  action.sa_handler = OnResize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, nullptr);
  resized = 0;
}

bool TakeResize() {
  if (!resized) return false;
  resized = 0;
  return true;
}

void NoteResize() { resized = 1; }

}  // namespace platform::terminal
