#pragma once
// A command in a tmux pane of its own tmux server: the terminal front as a user sees it.
// Tests that use it skip where tmux is missing (HaveTmux).

#include <chrono>
#include <string>
#include <thread>

namespace testing_support {

bool HaveTmux();

class TmuxPane {
 public:
  // Runs the shell command in a UTF-8 locale in a pane of the given size; when it ends the pane
  // shows "exit N" and stays, so the exit status can be read off the screen.
  explicit TmuxPane(const std::string& shellCommand, int columns = 80, int rows = 25);
  ~TmuxPane();
  TmuxPane(const TmuxPane&) = delete;
  TmuxPane& operator=(const TmuxPane&) = delete;

  std::string Screen(bool withColours = false) const;
  bool Shows(const std::string& text) const { return Screen().find(text) != std::string::npos; }
  // Polls the pane until it shows `text` (or `done` holds), at most `seconds`.
  bool WaitFor(const std::string& text, int seconds = 10) const {
    return WaitUntil([&] { return Shows(text); }, seconds);
  }
  template <typename Done>
  bool WaitUntil(Done done, int seconds = 10) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return done();
  }
  void Keys(const std::string& keys) const;    // tmux send-keys arguments ("Up", "-l ä")
  void Bytes(const std::string& bytes) const;  // raw bytes, as a terminal sends them
  // send-keys arguments for raw bytes, for Send and SendUntil.
  static std::string BytesAsKeys(const std::string& bytes);

  // The programs empty the type-ahead buffer before they wait for a key, so a key that comes
  // while they are still drawing or sounding a tone is lost. These send only once the screen
  // has settled: unchanged, colours included, over a few polls (at most `seconds`).
  bool Settle(int seconds = 10) const;
  void Send(const std::string& keys) const;
  // Sends once settled and waits for `text`; sends once more when it has not shown within a few
  // seconds. Only for keys whose repetition is harmless should the first have come through.
  bool SendUntil(const std::string& keys, const std::string& text, int seconds = 10) const;

  void Command(const std::string& command) const;  // any tmux command, e.g. resize-window
  // The pane's modes: any-motion mouse reports, SGR mouse reports, alternate screen ("000").
  std::string Modes() const;

 private:
  std::string tmux_;    // "tmux -u -L <server> "
  std::string dir_;     // private temporary folder holding the script the pane runs
  std::string socket_;  // the server's socket, removed with it
};

}  // namespace testing_support
