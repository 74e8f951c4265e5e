// `pc run` on the terminal front, driven inside tmux (skipped where tmux is missing).

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/test_machine.h"

namespace {

using testing_support::TestMachine;
namespace fs = std::filesystem;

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

// Polls until `done` holds or a few seconds have gone by.
template <typename Done>
bool Eventually(Done done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return done();
}

class TerminalRun : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                  machine_.HostPath("STANDIN.EXE"));
    machine_.WriteFile("STANDIN.TXT", "4 key");
    session_ = "taktwerk-pc-" + std::to_string(getpid());
    statusFile_ = machine_.dir() + "/status";
    std::string command = testing_support::BuildDir() + "/pc --machine '" + machine_.dir() +
                          "' run 'C:\\STANDIN.EXE'; echo \\$? >'" + statusFile_ + "'; sleep 30";
    std::string start = "tmux new-session -d -s " + session_ + " -x 80 -y 25 \"" + command + "\"";
    ASSERT_EQ(std::system(start.c_str()), 0);
    ASSERT_TRUE(Eventually([this] { return Screen().find("STANDIN") != std::string::npos; }))
        << Screen();
  }

  void TearDown() override {
    if (!session_.empty()) std::system(("tmux kill-session -t " + session_ + " 2>/dev/null").c_str());
  }

  std::string Screen() { return Output("tmux capture-pane -p -t " + session_ + " 2>/dev/null"); }
  void Send(const std::string& keys) { std::system(("tmux send-keys -t " + session_ + " " + keys).c_str()); }

  std::string Status() {
    std::ifstream in(statusFile_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

  TestMachine machine_;
  std::string session_;
  std::string statusFile_;
};

TEST_F(TerminalRun, AKeyEndsTheProgramWithItsExitCode) {
  Send("x");
  ASSERT_TRUE(Eventually([this] { return !Status().empty(); }));
  EXPECT_EQ(Status(), "4\n");
}

TEST_F(TerminalRun, CtrlCIsACtrlBreakThatEndsTheRunWith130) {
  Send("C-c");
  ASSERT_TRUE(Eventually([this] { return !Status().empty(); }));
  EXPECT_EQ(Status(), "130\n");
}

}  // namespace
