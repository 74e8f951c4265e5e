#include "tests/support/tmux_pane.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "tests/support/shell.h"

namespace testing_support {

namespace {

constexpr auto kSettlePoll = std::chrono::milliseconds(50);
constexpr int kSettledPolls = 3;  // the same screen this many times in a row
constexpr int kResendAfterSeconds = 3;

}  // namespace

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxPane::TmuxPane(const std::string& shellCommand, int columns, int rows) {
  static int panes = 0;
  const std::string name =
      "taktwerk-test-" + std::to_string(getpid()) + "-" + std::to_string(++panes);
  tmux_ = "tmux -u -L " + name + " ";
  std::string pattern = (std::filesystem::temp_directory_path() / "taktwerk-tmux-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  dir_ = pattern;
  const std::string script = dir_ + "/run.sh";
  std::ofstream(script) << "export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color\n"
                        << shellCommand << "\n"
                        << "echo \"exit $?\"\n"
                        << "sleep 600\n";
  RunCommand(tmux_ + "-f /dev/null new-session -d -s t -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " " + ShellQuoted("sh " + ShellQuoted(script)));
  socket_ = RunCommand(tmux_ + "display -p '#{socket_path}'", false).output;
  if (!socket_.empty() && socket_.back() == '\n') socket_.pop_back();
}

TmuxPane::~TmuxPane() {
  RunCommand(tmux_ + "kill-server");
  std::error_code ignored;
  // tmux leaves its socket behind when the server is killed; thousands piled up in its folder.
  if (!socket_.empty()) std::filesystem::remove(socket_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

std::string TmuxPane::Screen(bool withColours) const {
  return RunCommand(tmux_ + "capture-pane -p " + (withColours ? "-e " : "") + "-t t", false).output;
}

void TmuxPane::Keys(const std::string& keys) const { RunCommand(tmux_ + "send-keys -t t " + keys); }

std::string TmuxPane::BytesAsKeys(const std::string& bytes) {
  std::string hex;
  char digits[4];
  for (const char ch : bytes) {
    std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(ch));
    hex += digits;
  }
  return "-H " + hex;
}

void TmuxPane::Bytes(const std::string& bytes) const { Keys(BytesAsKeys(bytes)); }

bool TmuxPane::Settle(int seconds) const {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::string last = Screen(true);
  int same = 1;
  while (same < kSettledPolls) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kSettlePoll);
    const std::string now = Screen(true);
    same = now == last ? same + 1 : 1;
    last = now;
  }
  return true;
}

void TmuxPane::Send(const std::string& keys) const {
  Settle();
  Keys(keys);
}

bool TmuxPane::SendUntil(const std::string& keys, const std::string& text, int seconds) const {
  Send(keys);
  if (WaitFor(text, kResendAfterSeconds)) return true;
  Send(keys);
  return WaitFor(text, seconds);
}

void TmuxPane::Command(const std::string& command) const { RunCommand(tmux_ + command); }

std::string TmuxPane::Modes() const {
  return RunCommand(
             tmux_ + "display-message -p -t t '#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}'",
             false)
      .output;
}

}  // namespace testing_support
