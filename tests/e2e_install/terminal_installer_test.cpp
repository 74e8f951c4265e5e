// The installer on the terminal front inside tmux (skipped where tmux is missing): the menu,
// the pager and the progress bar answer real keys.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace {

std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    size_t got;
    while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) text.append(buffer, got);
    pclose(pipe);
  }
  return text;
}

// Polls until `done` holds or some seconds have gone by (the copy takes 3.5 s of real time).
template <typename Done>
bool Eventually(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class TerminalInstaller : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    session_ = "taktwerk-installer-" + std::to_string(getpid());
    statusFile_ = machine_.dir() + "/status";
    const std::string command = testing_support::BuildDir() + "/pc --machine '" + machine_.dir() +
                                "' --mount 'A=" + testing_support::DistDir() +
                                "' run 'A:\\INSTALLT.EXE'; echo \\$? >'" + statusFile_ +
                                "'; sleep 30";
    const std::string start =
        "tmux new-session -d -s " + session_ + " -x 80 -y 25 \"" + command + "\"";
    ASSERT_EQ(std::system(start.c_str()), 0);
    ASSERT_TRUE(Shows("Installationsprogramm f\xC3\xBCr Taktwerk")) << Screen();
  }

  void TearDown() override {
    if (!session_.empty()) std::system(("tmux kill-session -t " + session_ + " 2>/dev/null").c_str());
  }

  std::string Screen() { return Output("tmux capture-pane -p -t " + session_ + " 2>/dev/null"); }
  bool Shows(const std::string& text) {
    return Eventually([&] { return Screen().find(text) != std::string::npos; });
  }
  // The programs empty the type-ahead buffer before each wait (after a tone, say), so a key
  // goes only once the screen has settled.
  void Send(const std::string& keys) {
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    std::system(("tmux send-keys -t " + session_ + " " + keys).c_str());
  }
  std::string Status() {
    std::ifstream in(statusFile_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  testing_support::TestMachine machine_;
  std::string session_;
  std::string statusFile_;
};

TEST_F(TerminalInstaller, MenuPagerAndProgressAnswerKeys) {
  // Help by its hotkey, back with a key.
  Send("h");
  ASSERT_TRUE(Shows(" Die Installationsroutine fragt nach dem Verzeichnis")) << Screen();
  Send("Enter");
  ASSERT_TRUE(Shows("LiesMich.txt anzeigen")) << Screen();

  // The README pager: the key line, then PgDn shows the next page. (Keys go one at a time: every
  // wait empties the type-ahead buffer first, as the programs do.)
  Send("l");
  ASSERT_TRUE(Shows("Tasten: PgUp, PgDn/Maus, \xE2\x86\x91\xE2\x86\x93, Esc=Ende.")) << Screen();
  ASSERT_TRUE(Shows("T A K T W E R K   V 3.0"));
  Send("NPage");
  ASSERT_TRUE(Eventually([&] { return Screen().find("T A K T W E R K   V 3.0") == std::string::npos; }))
      << Screen();
  Send("Escape");
  ASSERT_TRUE(Shows("Installieren")) << Screen();

  // Install (the menu now opens on "Installieren"): the progress bar runs to 100 %.
  Send("Enter");
  ASSERT_TRUE(Shows("Wohin soll Taktwerk installiert werden?")) << Screen();
  Send("Enter");
  ASSERT_TRUE(Shows("Wo befinden sich die zu installierenden")) << Screen();
  Send("Enter");
  ASSERT_TRUE(Shows("Dateien (von 7) kopiert")) << Screen();
  ASSERT_TRUE(Shows("Soll die autoexec.bat aktualisiert werden?")) << Screen();
  Send("n");
  ASSERT_TRUE(Shows("Programm beenden mit beliebiger Taste")) << Screen();
  Send("Enter");
  ASSERT_TRUE(Eventually([this] { return !Status().empty(); }));
  EXPECT_EQ(Status(), "0\n");
  EXPECT_TRUE(machine_.Exists("taktwerk/LIESMICH.TXT"));
}

}  // namespace
