// The calculator on the terminal front inside tmux (skipped where tmux is missing): the arrow
// keys move its menu and the clock line ticks.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "common/correction_record.h"
#include "tests/support/test_machine.h"

namespace {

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

template <typename Done>
bool Eventually(Done done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return done();
}

class CalculatorInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
    machine_.MakeDir("TAKTWERK");
    fs::copy_file(testing_support::DistDir() + "/JUSTAKT.EXE", machine_.HostPath("TAKTWERK/JUSTAKT.EXE"));
    const common::RecordBytes fresh = common::PackRecord(common::CorrectionRecord{});
    machine_.WriteFile("TAKTWERK/TAKTWERK.DAT", std::vector<uint8_t>(fresh.begin(), fresh.end()));
    session_ = "taktwerk-calc-" + std::to_string(getpid());
    const std::string command = testing_support::BuildDir() + "/pc --machine '" + machine_.dir() +
                                "' run 'C:\\TAKTWERK\\JUSTAKT.EXE'; sleep 30";
    ASSERT_EQ(std::system(("tmux new-session -d -s " + session_ + " -x 80 -y 25 \"" + command + "\"")
                              .c_str()),
              0);
    ASSERT_TRUE(Eventually([this] { return Shows("Programm beenden <Esc>"); })) << Screen();
  }

  void TearDown() override {
    if (!session_.empty()) std::system(("tmux kill-session -t " + session_ + " 2>/dev/null").c_str());
  }

  std::string Screen() { return Output("tmux capture-pane -p -t " + session_ + " 2>/dev/null"); }
  bool Shows(const std::string& text) { return Screen().find(text) != std::string::npos; }
  void Send(const std::string& keys) { std::system(("tmux send-keys -t " + session_ + " " + keys).c_str()); }
  std::string ClockTime() {
    const std::string screen = Screen();
    const size_t at = screen.find("Akt. Uhr:");
    return at == std::string::npos ? std::string() : screen.substr(at + 23, 8);
  }

  testing_support::TestMachine machine_;
  std::string session_;
};

TEST_F(CalculatorInTerminal, ArrowKeysMoveTheMenu) {
  Send("Down");
  Send("Enter");  // the second item: the manual change
  EXPECT_TRUE(Eventually([this] { return Shows("1. Korrekturfaktor ver\u00e4ndern"); })) << Screen();
  Send("Down");
  Send("Down");
  Send("Enter");  // its help
  EXPECT_TRUE(Eventually([this] { return Shows("Zu 1: Korrekturfaktor"); })) << Screen();
}

TEST_F(CalculatorInTerminal, ClockLineTicks) {
  const std::string first = ClockTime();
  ASSERT_EQ(first.size(), 8u) << Screen();
  EXPECT_EQ(first[2], ':');
  EXPECT_TRUE(Eventually([&] { return ClockTime() != first; })) << Screen();
}

}  // namespace
