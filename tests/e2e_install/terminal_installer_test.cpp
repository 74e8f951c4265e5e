// The installer on the terminal front inside tmux (skipped where tmux is missing): the menu,
// the pager and the progress bar answer real keys.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::TmuxPane;

class TerminalInstaller : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::HaveTmux()) GTEST_SKIP() << "tmux is not installed";
    pane_ = std::make_unique<TmuxPane>(testing_support::PcCommand(machine_) + " --mount A=" +
                                       testing_support::ShellQuoted(testing_support::DistDir()) +
                                       " run 'A:\\INSTALLT.EXE'");
    ASSERT_TRUE(Shows("Installationsprogramm f\xC3\xBCr Taktwerk")) << Screen();
  }

  std::string Screen() { return pane_->Screen(); }
  // The copy takes 3.5 s of real time, so waits are generous.
  bool Shows(const std::string& text) { return pane_->WaitFor(text, 20); }
  void Send(const std::string& keys) { pane_->Send(keys); }
  // The mouse, as an xterm reports it (SGR): a left click on column 40 of a row, or the pointer
  // moved there from the last place reported.
  void Click(int row) {
    const std::string cell = "40;" + std::to_string(row);
    pane_->Send(TmuxPane::BytesAsKeys("\x1b[<0;" + cell + "M\x1b[<0;" + cell + "m"));
  }
  void MovePointerTo(int row) {
    pane_->Send(TmuxPane::BytesAsKeys("\x1b[<35;40;" + std::to_string(row) + "M"));
  }

  testing_support::TestMachine machine_;
  std::unique_ptr<TmuxPane> pane_;
};

TEST_F(TerminalInstaller, MenuPagerAndProgressAnswerKeysAndMouse) {
  // Help by its hotkey, back with a key.
  Send("h");
  ASSERT_TRUE(Shows(" Die Installationsroutine fragt nach dem Verzeichnis")) << Screen();
  Send("Enter");
  ASSERT_TRUE(Shows("LiesMich.txt anzeigen")) << Screen();

  // The README pager by a click on its item (row 8): the key line, then PgDn and a click each
  // show the next page.
  Click(8);
  ASSERT_TRUE(Shows("Tasten: PgUp, PgDn/Maus, \xE2\x86\x91\xE2\x86\x93, Esc=Ende.")) << Screen();
  ASSERT_TRUE(Shows("T A K T W E R K   V 3.0"));
  Send("NPage");
  ASSERT_TRUE(pane_->WaitUntil([&] { return !pane_->Shows("T A K T W E R K   V 3.0"); }))
      << Screen();
  const std::string secondPage = Screen();
  Click(12);
  ASSERT_TRUE(pane_->WaitUntil([&] { return Screen() != secondPage; })) << Screen();
  // The wheel scrolls as Down does.
  const std::string thirdPage = Screen();
  pane_->Send(TmuxPane::BytesAsKeys("\x1b[<65;40;12M"));
  ASSERT_TRUE(pane_->WaitUntil([&] { return Screen() != thirdPage; })) << Screen();
  Send("Escape");
  ASSERT_TRUE(Shows("Installieren")) << Screen();

  // The pointer moved onto "Update" (row 10) moves the selection there from "Installieren"; Esc
  // in its path entry goes back to the menu.
  MovePointerTo(10);
  Send("Enter");
  ASSERT_TRUE(Shows("Wo befinden sich die alten Taktwerk-Dateien?")) << Screen();
  Send("Escape");
  ASSERT_TRUE(Shows("LiesMich.txt anzeigen")) << Screen();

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
  EXPECT_TRUE(pane_->SendUntil("Enter", "exit 0", 20)) << Screen();
  EXPECT_TRUE(machine_.Exists("taktwerk/LIESMICH.TXT"));
}

}  // namespace
