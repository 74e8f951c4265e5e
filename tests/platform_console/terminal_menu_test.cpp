// The kit's menus on the terminal front, in tmux (skipped where tmux is missing): the terminal's
// own pointer chooses the item it points at, wherever it came from, and moves the bar over the
// items; the wheel and the keypad move and choose; a monochrome terminal shows the chosen item.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"
#include "tests/support/tmux_pane.h"

namespace {

using testing_support::HaveTmux;
using testing_support::ShellQuoted;
using testing_support::TmuxPane;

const char* const kItems[] = {"Eins", "Zwei", "Drei", "Vier", "Fuenf"};

// MENUPICK.EXE through `pc run`: its menu one under the other, or side by side (`layout` "H").
class MenuInTmux : public TmuxPane {
 public:
  MenuInTmux(const testing_support::TestMachine& machine, const std::string& layout,
             const std::string& environment = "")
      : TmuxPane(environment + testing_support::PcCommand(machine) + " --mount D=" +
                 ShellQuoted(ECHO_DRIVE_DIR) + " run 'D:\\MENUPICK.EXE' " + layout) {}

  // The cell (1-based) of an item's text, as the terminal shows it.
  bool CellOf(const std::string& text, int& column, int& row) const {
    const std::string screen = Screen();
    row = 1;
    for (size_t start = 0; start < screen.size(); ++row) {
      const size_t end = screen.find('\n', start);
      const std::string line = screen.substr(start, end - start);
      if (const size_t at = line.find(text); at != std::string::npos) {
        column = 1;
        for (size_t i = 0; i < at; ++i) column += (static_cast<uint8_t>(line[i]) & 0xC0) != 0x80;
        return true;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return false;
  }
  static std::string Report(int code, int column, int row, char final = 'M') {
    return BytesAsKeys("\x1b[<" + std::to_string(code) + ";" + std::to_string(column) + ";" +
                       std::to_string(row) + final);
  }
};

class TerminalMenu : public testing::Test {
 protected:
  void SetUp() override {
    if (!HaveTmux()) GTEST_SKIP() << "tmux is not installed";
  }
  testing_support::TestMachine machine_;
};

TEST_F(TerminalMenu, AClickChoosesTheItemUnderThePointerWhereverItCameFrom) {
  for (const char* layout : {"V", "H"}) {
    SCOPED_TRACE(layout);
    MenuInTmux pane(machine_, layout);
    ASSERT_TRUE(pane.WaitFor("Fuenf")) << pane.Screen();
    int chosen = 0;
    for (const int item : {5, 2, 4, 1, 3, 3}) {
      SCOPED_TRACE(item);
      int column = 0, row = 0;
      ASSERT_TRUE(pane.CellOf(kItems[item - 1], column, row)) << pane.Screen();
      pane.Send(MenuInTmux::Report(35, 2, 24));  // the pointer far away, beside the menu
      pane.Send(MenuInTmux::Report(0, column + 1, row));
      pane.Keys(MenuInTmux::Report(0, column + 1, row, 'm'));
      const std::string said = "Wahl " + std::to_string(item) + " #" + std::to_string(++chosen);
      ASSERT_TRUE(pane.WaitFor(said)) << pane.Screen();
    }
    EXPECT_TRUE(pane.SendUntil("Escape", "exit 0")) << pane.Screen();
  }
}

// The pointer moved over the items takes the bar along, the keys then go on from there; the
// wheel moves as Down and Left/Right do, the keypad's Enter chooses.
TEST_F(TerminalMenu, ThePointerTheWheelAndTheKeypadMoveAndChoose) {
  MenuInTmux pane(machine_, "V");
  ASSERT_TRUE(pane.WaitFor("Fuenf")) << pane.Screen();
  int column = 0, row = 0;
  ASSERT_TRUE(pane.CellOf("Vier", column, row)) << pane.Screen();
  pane.Send(MenuInTmux::Report(35, column, row));
  pane.Send("Up");
  pane.Send("Enter");
  ASSERT_TRUE(pane.WaitFor("Wahl 3 #1")) << pane.Screen();
  pane.Send(MenuInTmux::Report(65, 2, 24));  // the wheel turned down, twice, anywhere
  pane.Send(MenuInTmux::Report(65, 2, 24));
  pane.Send("KPEnter");
  ASSERT_TRUE(pane.WaitFor("Wahl 3 #2")) << pane.Screen();
  EXPECT_TRUE(pane.SendUntil("Escape", "exit 0")) << pane.Screen();

  MenuInTmux sideways(machine_, "H");
  ASSERT_TRUE(sideways.WaitFor("Fuenf")) << sideways.Screen();
  sideways.Send(MenuInTmux::Report(65, 2, 24));
  sideways.Send("KPEnter");
  EXPECT_TRUE(sideways.WaitFor("Wahl 2 #1")) << sideways.Screen();
}

// vt100 has no colours: the chosen item's bar must still differ from the others'.
TEST_F(TerminalMenu, OnAMonochromeTerminalTheBarShowsWhereItMoves) {
  MenuInTmux pane(machine_, "V", "TERM=vt100 ");
  ASSERT_TRUE(pane.WaitFor("Fuenf")) << pane.Screen();
  ASSERT_TRUE(pane.Settle());
  const std::string before = pane.Screen(true);
  pane.Send("Down");
  ASSERT_TRUE(pane.WaitUntil([&] { return pane.Screen(true) != before; })) << before;
  // Only the chosen item is underlined (SGR 4), in a window of reverse video.
  ASSERT_TRUE(pane.Settle());
  const std::string after = pane.Screen(true);
  auto lineWith = [&after](const std::string& text) {
    const size_t at = after.find(text);
    if (at == std::string::npos) return std::string();
    const size_t start = after.rfind('\n', at) + 1;
    return after.substr(start, after.find('\n', at) - start);
  };
  EXPECT_NE(lineWith("Zwei").find("4m"), std::string::npos) << after;
  EXPECT_EQ(lineWith("Eins").find("4m"), std::string::npos) << after;
  EXPECT_NE(lineWith("Eins").find("7m"), std::string::npos) << after;
  EXPECT_TRUE(pane.SendUntil("Enter", "Wahl 2 #1")) << pane.Screen();
}

}  // namespace
