// The calculator on the terminal front inside tmux (skipped where tmux is missing): the arrow
// keys move its menu and the clock line ticks.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/correction_record.h"
#include "tests/support/records.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TmuxPane;

class CalculatorInTerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    machine_.MakeDir("TAKTWERK");
    fs::copy_file(testing_support::DistDir() + "/JUSTAKT.EXE",
                  machine_.HostPath("TAKTWERK/JUSTAKT.EXE"));
    machine_.WriteFile("TAKTWERK/TAKTWERK.DAT",
                       testing_support::RecordFileBytes(common::CorrectionRecord{}));
    pane_ = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) +
                                       " run 'C:\\TAKTWERK\\JUSTAKT.EXE'");
    ASSERT_TRUE(pane_->WaitFor("Programm beenden <Esc>")) << Screen();
  }

  std::string Screen() { return pane_->Screen(); }
  bool Shows(const std::string& text) { return pane_->Shows(text); }
  void Send(const std::string& keys) { pane_->Send(keys); }
  std::string ClockTime() {
    const std::string screen = Screen();
    const size_t at = screen.find("Akt. Uhr:");
    return at == std::string::npos ? std::string() : screen.substr(at + 23, 8);
  }

  testing_support::TestMachine machine_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(CalculatorInTerminal, ArrowKeysMoveTheMenu) {
  Send("Down");
  Send("Enter");  // the second item: the manual change
  EXPECT_TRUE(pane_->WaitFor("1. Korrekturfaktor ver\u00e4ndern")) << Screen();
  Send("Down");
  Send("Down");
  Send("Enter");  // its help
  EXPECT_TRUE(pane_->WaitFor("Zu 1: Korrekturfaktor")) << Screen();
}

TEST_F(CalculatorInTerminal, ClockLineTicks) {
  const std::string first = ClockTime();
  ASSERT_EQ(first.size(), 8u) << Screen();
  EXPECT_EQ(first[2], ':');
  EXPECT_TRUE(pane_->WaitUntil([&] { return ClockTime() != first; })) << Screen();
}

}  // namespace
