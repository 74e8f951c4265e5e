#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using screenkit::kit;

using screenkit::SetMenuItems;

// Five items; two share the S, one starts with an umlaut (the A-umlaut, 0x8E).
void SetFiveItems() {
  SetMenuItems({{"Neu", 1},
                {"Laden", 1},
                {"Speichern", 1},
                {"\x8E"
                 "ndern",
                 1},
                {"Sichern", 1}});
}

using MenuTest = KitScenario;

TEST_F(MenuTest, KeysAndMouse) {
  struct Case {
    const char* name;
    Program program;
    bool horizontal;
    uint8_t menuDefault;
    bool clickBefore;  // the script's first click is made before the menu opens
    const char* keys;
    uint16_t choice;
    uint8_t lastKey;
  };
  const Program calc = Program::kCalculator, inst = Program::kInstaller, demo = Program::kDemo;
  const Case cases[] = {
      {"calculator opens on item 1", calc, false, 3, false, "<Enter>", 1, 13},
      {"installer opens on MenuDefault", inst, false, 3, false, "<Enter>", 3, 13},
      {"demo opens on MenuDefault", demo, false, 3, false, "<Enter>", 3, 13},
      {"Down moves one item each", calc, false, 1, false, "<Down><Down><Enter>", 3, 13},
      {"Down on the last item", inst, false, 5, false, "<Down><Enter>", 5, 13},
      {"Up on the first item", calc, false, 1, false, "<Up><Enter>", 1, 13},
      {"Right and Left do nothing vertically", calc, false, 1, false, "<Right><Down><Left><Enter>",
       2, 13},
      {"lower-case hotkey", calc, false, 1, false, "l", 2, 'L'},
      {"upper-case hotkey", inst, false, 3, false, "L", 2, 'L'},
      {"shared letter: the last item wins", calc, false, 1, false, "s", 5, 'S'},
      {"umlaut is not converted", calc, false, 1, false, "\xC3\xA4<Down><Enter>", 2, 13},
      {"umlaut hotkey typed as it is", calc, false, 1, false, "\xC3\x84", 4, 0x8E},
      {"a letter of no item", calc, false, 1, false, "q<Enter>", 1, 13},
      {"Esc gives 0", inst, false, 3, false, "<Down><Esc>", 0, 27},
      {"click ends with the highlighted item", calc, false, 1, false, "<Down><Click>", 2, ' '},
      {"mouse down by 16 points", calc, false, 1, false, "<Mouse 0 16><Enter>", 2, 13},
      {"mouse down by 15 points", calc, false, 1, false, "<Mouse 0 15><Enter>", 1, 13},
      {"mouse up by 16 points", demo, false, 3, false, "<Mouse 0 -16><Enter>", 2, 13},
      {"small moves add up in one wait", calc, false, 1, false, "<Mouse 0 8><Mouse 0 8><Enter>", 2,
       13},
      {"sideways move ends a wait, moves nothing", calc, false, 1, false, "<Mouse 60 0><Click>", 1,
       ' '},
      {"installer does not see sideways moves", inst, false, 3, false, "<Mouse 60 0><Click>", 3, 1},
      {"calculator: earlier click does not count", calc, false, 1, true, "<Click><Down><Enter>", 2,
       13},
      {"installer: earlier click does not count", inst, false, 3, true, "<Click><Down><Enter>", 4,
       13},
      {"demo: earlier click ends the first wait", demo, false, 3, true, "<Click>", 3, 1},
      {"demo: a key wins over the click it comes with", demo, false, 3, true, "<Click>l", 2, 'L'},
      {"horizontal: Right moves", calc, true, 1, false, "<Right><Enter>", 2, 13},
      {"horizontal: Right on the last item", demo, true, 5, false, "<Right><Enter>", 5, 13},
      {"horizontal: Left on the first item", calc, true, 1, false, "<Left><Enter>", 1, 13},
      {"horizontal: Down and Up do nothing", calc, true, 1, false, "<Down><Up><Down><Enter>", 1,
       13},
      {"horizontal: mouse right by 51 points", calc, true, 1, false, "<Mouse 51 0><Enter>", 2, 13},
      {"horizontal: mouse right by 50 points", calc, true, 1, false, "<Mouse 50 0><Enter>", 1, 13},
      {"horizontal: mouse left by 51 points", demo, true, 3, false, "<Mouse -51 0><Enter>", 2, 13},
      {"horizontal: mouse down does nothing", calc, true, 1, false, "<Mouse 0 40><Enter>", 1, 13},
      {"installer menus are always vertical", inst, true, 1, false, "<Down><Enter>", 2, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::RunResult result = Run(
        c.program,
        [&] {
      SetFiveItems();
      kit.MenuDefault = c.menuDefault;
      kit.WindowFrame = c.horizontal ? screenkit::WindowFrameRecord{0, 3, 1, 1, 80, 3}
                                     : screenkit::WindowFrameRecord{0, 7, 20, 5, 45, 14};
      if (c.clickBefore) platform::KeyPressed();
      screenkit::RunMenu(screenkit::MenuLayout{screenkit::kRed, screenkit::kGreen, 0, c.horizontal},
                         5);
        },
        c.keys);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(kit.MenuChoice, c.choice);
    EXPECT_EQ(kit.LastKey, c.lastKey);
  }
}

TEST_F(MenuTest, SetMenuItemsFillsFromItemOneAndKeepsTheRest) {
  Run(Program::kInstaller, [] {
    SetFiveItems();
    SetMenuItems(std::vector<screenkit::MenuEntry>{{"Ok", 1}, {"Wiederholen", 3}});
  });
  EXPECT_EQ(kit.MenuItems[0], "");
  EXPECT_EQ(kit.MenuItems[1], "Ok");
  EXPECT_EQ(kit.MenuHotkeyPos[1], 1);
  EXPECT_EQ(kit.MenuItems[2], "Wiederholen");
  EXPECT_EQ(kit.MenuHotkeyPos[2], 3);
  EXPECT_EQ(kit.MenuItems[3], "Speichern");
  EXPECT_EQ(kit.MenuItems[5], "Sichern");
  EXPECT_EQ(kit.MenuHotkeyPos[5], 1);

  std::vector<screenkit::MenuEntry> tooMany(screenkit::kMaxMenuItems + 3, {"x", 1});
  tooMany.back().text = "y";
  Run(Program::kInstaller, [&] { SetMenuItems(tooMany); });
  EXPECT_EQ(kit.MenuItems[screenkit::kMaxMenuItems], "x")
      << "the items beyond the last are dropped";
}

TEST_F(MenuTest, VerticalLayout) {
  Run(
      Program::kCalculator,
      [] {
    SetMenuItems({{"Neu", 1}, {"Laden", 1}, {"Ende", 2}});
    kit.WindowFrame = {0, 7, 20, 5, 40, 12};
    screenkit::RunMenu(screenkit::VerticalMenu(screenkit::kRed, screenkit::kGreen, 2), 3);
      },
      "<Down><Enter>");
  EXPECT_EQ(Picture(19, 5, 43, 13), Golden(R"(
                         |
   Neu                ██ |
   Laden              ██ |
                      ██ |
   Ende               ██ |
                      ██ |
                      ██ |
                      ██ |
  ██████████████████████ |
)"));
  EXPECT_EQ(Picture(19, 6, 43, 9, Show::kBackgrounds), Golden(R"(
1777777777777777777777111|
1722222222222222222227111|
1777777777777777777777111|
1777777777777777777777111|
)"));
  EXPECT_EQ(Picture(19, 6, 43, 9, Show::kForegrounds), Golden(R"(
7004000000000000000000007|
7004000000000000000000007|
7000000000000000000000007|
7000400000000000000000007|
)"));
  // Afterwards the text window is the menu's, in its colours.
  const platform::Rect window = platform::GetTextWindow();
  EXPECT_EQ(window.left, 20);
  EXPECT_EQ(window.bottom, 12);
  EXPECT_EQ(platform::GetTextAttr(), 0x70);
}

TEST_F(MenuTest, HorizontalLayout) {
  Run(
      Program::kDemo,
      [] {
    SetMenuItems({{"Datei", 1}, {"Ende", 2}, {"Hilfe", 1}});
    kit.WindowFrame = {0, 3, 1, 1, 80, 3};
    screenkit::RunMenu(screenkit::MenuLayout{screenkit::kRed, screenkit::kGreen, 2, true}, 3);
      },
      "<Right><Enter>");
  EXPECT_EQ(Picture(1, 1, 26, 4), Golden(R"(
  Datei      Ende         |
  Hilfe                   |
                          |
                          |
)"));
  EXPECT_EQ(Picture(1, 1, 26, 2, Show::kBackgrounds), Golden(R"(
33333333333322222233333333|
33333333333333333333333333|
)"));
  EXPECT_EQ(Picture(1, 1, 26, 2, Show::kForegrounds), Golden(R"(
00400000000000400000000000|
00400000000000000000000000|
)"));
  EXPECT_EQ(Picture(1, 4, 26, 4, Show::kBackgrounds), std::string(26, '1') + "\n")
      << "no shadow under a horizontal menu";
}

TEST_F(MenuTest, OnlyTheCalculatorClearsTheWindowBeforeAVerticalMenu) {
  struct Case {
    Program program;
    bool horizontal;
    const char* rowOne;
  };
  const Case cases[] = {
      {Program::kCalculator, false, "   \n"},
      {Program::kCalculator, true, "alt\n"},
      {Program::kDemo, false, "alt\n"},
      {Program::kInstaller, false, "alt\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.program)) + (c.horizontal ? " horizontal" : " vertical"));
    Run(
        c.program,
        [&] {
      platform::SetTextWindow(1, 1, 80, 3);
      platform::WriteText("alt");
      SetMenuItems({{"Neu", 1}});
      kit.WindowFrame = {0, 7, 20, 10, 40, 14};
      screenkit::RunMenu(screenkit::MenuLayout{screenkit::kRed, screenkit::kGreen, 0, c.horizontal},
                         1);
        },
        "<Enter>");
    EXPECT_EQ(Picture(1, 1, 3, 1), c.rowOne);
  }
}

TEST_F(MenuTest, CursorHiddenWhileWaitingAndShownAfter) {
  const auto menu = [] {
    SetMenuItems({{"Neu", 1}});
    kit.WindowFrame = {0, 7, 20, 10, 40, 14};
    screenkit::RunMenu(screenkit::VerticalMenu(screenkit::kRed, screenkit::kGreen, 0), 1);
  };
  const platform::RunResult waiting = Run(Program::kCalculator, menu);  // no key: stops waiting
  EXPECT_EQ(waiting.exitCode, 124);
  EXPECT_FALSE(platform::CtrlBreakCheck());
  const platform::RunResult done = Run(Program::kCalculator, menu, "<Enter>");
  EXPECT_EQ(done.exitCode, 0);
  EXPECT_TRUE(platform::CtrlBreakCheck());
}

}  // namespace
}  // namespace kit_test
