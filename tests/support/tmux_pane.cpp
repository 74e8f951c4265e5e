#include "tests/support/tmux_pane.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "tests/support/shell.h"

namespace testing_support {

bool HaveTmux() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

TmuxPane::TmuxPane(const std::string& shellCommand, int columns, int rows) {
  static int panes = 0;
  const std::string name = "taktwerk-test-" + std::to_string(getpid()) + "-" + std::to_string(++panes);
  tmux_ = "tmux -u -L " + name + " ";
  script_ = "/tmp/" + name + ".sh";
  std::ofstream(script_) << "export LANG=C.UTF-8 LC_ALL=C.UTF-8 TERM=xterm-256color\n"
                         << shellCommand << "\n"
                         << "echo \"exit $?\"\n"
                         << "sleep 600\n";
  RunCommand(tmux_ + "-f /dev/null new-session -d -s t -x " + std::to_string(columns) + " -y " +
             std::to_string(rows) + " 'sh " + script_ + "'");
}

TmuxPane::~TmuxPane() {
  RunCommand(tmux_ + "kill-server");
  std::remove(script_.c_str());
}

std::string TmuxPane::Screen(bool withColours) const {
  return RunCommand(tmux_ + "capture-pane -p " + (withColours ? "-e " : "") + "-t t", false).output;
}

void TmuxPane::Keys(const std::string& keys) const { RunCommand(tmux_ + "send-keys -t t " + keys); }

void TmuxPane::Bytes(const std::string& bytes) const {
  std::string hex;
  char digits[4];
  for (const char ch : bytes) {
    std::snprintf(digits, sizeof digits, "%02x ", static_cast<unsigned char>(ch));
    hex += digits;
  }
  Keys("-H " + hex);
}

void TmuxPane::Command(const std::string& command) const { RunCommand(tmux_ + command); }

std::string TmuxPane::Modes() const {
  return RunCommand(tmux_ + "display-message -p -t t '#{mouse_any_flag}#{mouse_sgr_flag}#{alternate_on}'",
                    false)
      .output;
}

}  // namespace testing_support
