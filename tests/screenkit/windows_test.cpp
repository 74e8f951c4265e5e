#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using screenkit::kit;

constexpr uint8_t kFullBlock = 219;

// Fills the whole screen with magenta dots, so that every cell a step touches shows.
void FillWithDots() {
  platform::SetTextWindow(1, 1, 80, 25);
  platform::SetBackground(5);
  platform::ClearWindow();
  platform::GotoXY(1, 1);
  platform::WriteCharAttr('.', platform::GetTextAttr(), 80 * 25);
}

bool IsBlock(int column, int row) {
  return platform::ScreenCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row)).character ==
         kFullBlock;
}

using WindowTest = KitScenario;

TEST_F(WindowTest, SmallWindowWithShadow) {
  platform::Rect window;
  uint8_t column = 0, row = 0;
  Run(Program::kCalculator, [&] {
    kit.WindowFrame = {14, 2, 3, 2, 10, 4};
    screenkit::OpenFramedWindow();
    window = platform::GetTextWindow();
    column = platform::WhereX();
    row = platform::WhereY();
    platform::WriteText("Hi");
  });
  EXPECT_EQ(window.left, 3);
  EXPECT_EQ(window.top, 2);
  EXPECT_EQ(window.right, 10);
  EXPECT_EQ(window.bottom, 4);
  EXPECT_EQ(column, 1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(Picture(1, 1, 13, 6), Golden(R"(
             |
             |
  Hi      ██ |
          ██ |
   █████████ |
             |
)"));
  EXPECT_EQ(Picture(1, 1, 13, 6, Show::kBackgrounds), Golden(R"(
1111111111111|
1122222222111|
1122222222111|
1122222222111|
1111111111111|
1111111111111|
)"));
  EXPECT_EQ(Picture(1, 2, 13, 5, Show::kForegrounds), Golden(R"(
77EEEEEEEE777|
77EEEEEEEE007|
77EEEEEEEE007|
7770000000007|
)"));
}

TEST_F(WindowTest, ShadowOccupiesTheCellsRightAndBelow) {
  Run(Program::kCalculator, [] {
    kit.WindowFrame = {0, 2, 13, 8, 72, 18};
    screenkit::OpenFramedWindow();
  });
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      const bool shadow = (column >= 73 && column <= 74 && row >= 9 && row <= 19) ||
                          (row == 19 && column >= 14 && column <= 74);
      ASSERT_EQ(IsBlock(column, row), shadow) << "column " << column << ", row " << row;
    }
  }
}

TEST_F(WindowTest, ShadowDependsOnArgumentAndProgram) {
  struct Case {
    Program program;
    bool withoutShadow;
    bool shadowDrawn;
  };
  const Case cases[] = {
      {Program::kCalculator, false, true},
      {Program::kCalculator, true, false},
      {Program::kDemo, true, false},
      {Program::kInstaller, true, true},  // the installer's windows always have one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.program)) + (c.withoutShadow ? ", without" : ", with"));
    Run(c.program, [&] {
      kit.WindowFrame = {0, 2, 13, 8, 72, 18};
      screenkit::OpenFramedWindow(c.withoutShadow);
    });
    EXPECT_EQ(IsBlock(73, 9), c.shadowDrawn);
    EXPECT_EQ(IsBlock(14, 19), c.shadowDrawn);
    EXPECT_EQ(platform::ScreenCell(13, 8).attr, 0x20);
  }
}

TEST_F(WindowTest, CloseClearsWindowAndShadowToBlue) {
  struct Case {
    Program program;
    platform::Rect windowAfter;
    // Cells of the rectangle left as they were (the installer's close is shifted by one).
    bool (*untouched)(int column, int row);
  };
  const Case cases[] = {
      {Program::kCalculator, {13, 8, 74, 19}, [](int, int) { return false; }},
      {Program::kInstaller,
       {14, 9, 74, 19},
       [](int column,
          int row) { return (row == 8 && column >= 73) || (row == 19 && column == 13); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.program));
    platform::Rect window;
    Run(c.program, [&] {
      FillWithDots();
      kit.WindowFrame = {0, 2, 13, 8, 72, 18};
      screenkit::OpenFramedWindow();
      platform::WriteText("Text");
      screenkit::CloseFramedWindow();
      window = platform::GetTextWindow();
    });
    EXPECT_EQ(window.left, c.windowAfter.left);
    EXPECT_EQ(window.top, c.windowAfter.top);
    EXPECT_EQ(window.right, c.windowAfter.right);
    EXPECT_EQ(window.bottom, c.windowAfter.bottom);
    for (int row = 1; row <= 25; ++row) {
      for (int column = 1; column <= 80; ++column) {
        const bool inside = column >= 13 && column <= 74 && row >= 8 && row <= 19;
        const bool cleared = inside && !c.untouched(column, row);
        const platform::Cell cell =
            platform::ScreenCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
        ASSERT_EQ(cell.character, cleared ? ' ' : '.') << "column " << column << ", row " << row;
        ASSERT_EQ(cell.attr >> 4, cleared ? 1 : 5) << "column " << column << ", row " << row;
      }
    }
  }
}

TEST_F(WindowTest, ShadowAndCloseStayOnTheScreen) {
  // The demo's closing menu spans the screen's width; a window may also reach row 25.
  Run(Program::kDemo, [] {
    FillWithDots();
    kit.WindowFrame = {10, 0, 1, 5, 80, 20};
    screenkit::OpenFramedWindow();
  });
  for (int row = 1; row <= 25; ++row) {
    for (int column = 1; column <= 80; ++column) {
      ASSERT_EQ(IsBlock(column, row), row == 21 && column >= 2)
          << "column " << column << ", row " << row;
    }
  }

  Run(Program::kCalculator, [] {
    FillWithDots();
    kit.WindowFrame = {0, 2, 10, 20, 79, 25};
    screenkit::OpenFramedWindow();
  });
  EXPECT_EQ(Picture(78, 20, 80, 25), Golden(R"(
  .|
  █|
  █|
  █|
  █|
  █|
)"));
  EXPECT_EQ(Picture(1, 1, 3, 1), "...\n") << "the screen did not scroll";

  for (Program program : {Program::kCalculator, Program::kInstaller}) {
    SCOPED_TRACE(NameOf(program));
    platform::Rect window;
    Run(program, [&] {
      FillWithDots();
      kit.WindowFrame = {0, 2, 10, 20, 79, 25};
      screenkit::OpenFramedWindow();
      screenkit::CloseFramedWindow();
      window = platform::GetTextWindow();
    });
    EXPECT_EQ(window.right, 80);
    EXPECT_EQ(window.bottom, 25);
    EXPECT_EQ(Picture(79, 24, 80, 25), "  \n  \n");
    EXPECT_EQ(Picture(1, 1, 3, 1), "...\n");
  }
}

TEST_F(WindowTest, Presets) {
  struct Case {
    const char* name;
    std::function<void()> call;
    screenkit::WindowFrameRecord frame;
    bool opened;
  };
  const Case cases[] = {
      {"OpenHelpWindow", [] { screenkit::OpenHelpWindow(); }, {0, 2, 13, 8, 72, 18}, true},
      {"SetDialogFrame", [] { screenkit::SetDialogFrame(); }, {14, 4, 12, 7, 70, 15}, false},
      {"OpenCyanWindow 0", [] { screenkit::OpenCyanWindow(0); }, {4, 3, 11, 7, 70, 15}, true},
      {"OpenCyanWindow 1", [] { screenkit::OpenCyanWindow(1); }, {4, 3, 11, 7, 70, 17}, true},
      {"OpenCyanWindow 2", [] { screenkit::OpenCyanWindow(2); }, {4, 3, 11, 10, 70, 17}, false},
      {"OpenCyanWindow 3", [] { screenkit::OpenCyanWindow(3); }, {4, 3, 11, 7, 70, 17}, true},
      {"OpenGreenWindowAt 9", [] { screenkit::OpenGreenWindowAt(9); }, {0, 2, 12, 9, 72, 18}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    screenkit::WindowFrameRecord frame;
    platform::Rect window;
    Run(Program::kDemo, [&] {
      kit.WindowFrame.bottom = 15;  // SetDialogFrame keeps it
      c.call();
      frame = kit.WindowFrame;
      window = platform::GetTextWindow();
    });
    EXPECT_EQ(frame.textColour, c.frame.textColour);
    EXPECT_EQ(frame.backgroundColour, c.frame.backgroundColour);
    EXPECT_EQ(frame.left, c.frame.left);
    EXPECT_EQ(frame.top, c.frame.top);
    EXPECT_EQ(frame.right, c.frame.right);
    EXPECT_EQ(frame.bottom, c.frame.bottom);
    EXPECT_EQ(IsBlock(c.frame.right + 1, c.frame.top + 1), c.opened);
    EXPECT_EQ(window.left, c.opened ? c.frame.left : 1);
    EXPECT_EQ(window.bottom, c.opened ? c.frame.bottom : 25);
    if (c.opened) {
      EXPECT_EQ(platform::ScreenCell(c.frame.left, c.frame.top).attr,
                c.frame.backgroundColour << 4 | c.frame.textColour);
    }
  }
}

TEST_F(WindowTest, HelpWindowClearsTheCurrentWindowFirst) {
  Run(Program::kCalculator, [] {
    platform::SetTextWindow(1, 1, 80, 3);
    platform::SetBackground(4);
    platform::WriteText("alter Text");
    screenkit::OpenHelpWindow();
  });
  EXPECT_EQ(Picture(1, 1, 10, 1), "          \n");
  EXPECT_EQ(platform::ScreenCell(1, 1).attr >> 4, 4) << "cleared in the colours then current";
}

TEST_F(WindowTest, CursorVisibilitySwitchesCtrlBreakCheck) {
  bool hidden = true, shown = false;
  Run(Program::kCalculator, [&] {
    screenkit::SetCursorVisible(false);
    hidden = platform::CtrlBreakCheck();
    screenkit::SetCursorVisible(true);
    shown = platform::CtrlBreakCheck();
  });
  EXPECT_FALSE(hidden);
  EXPECT_TRUE(shown);
}

TEST(TwoDigitText, PadsOneDigitOnly) {
  const std::pair<uint16_t, const char*> cases[] = {
      {0, "00"}, {7, "07"}, {9, "09"}, {10, "10"}, {42, "42"}, {1995, "1995"}, {2000, "2000"}};
  for (const auto& [value, text] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(screenkit::TwoDigitText(value), text);
  }
}

TEST_F(WindowTest, WriteCenteredAndWriteRepeatedChar) {
  uint8_t rowAfter = 0, columnAfterRepeat = 0;
  Run(Program::kInstaller, [&] {
    screenkit::WriteCentered("Hallo", 40, 5);
    rowAfter = platform::WhereY();
    screenkit::WriteCentered(std::string(70, 'x'), 40, 7);  // cut to 67
    platform::GotoXY(75, 10);
    screenkit::WriteRepeatedChar('=', 0x1E, 8);  // on across the row's end
    columnAfterRepeat = platform::WhereX();
  });
  EXPECT_EQ(Picture(36, 5, 44, 5), "  Hallo  \n");
  EXPECT_EQ(rowAfter, 6);
  EXPECT_EQ(Picture(6, 7, 75, 7), " " + std::string(67, 'x') + "  \n");
  EXPECT_EQ(Picture(74, 10, 80, 10), " ======\n");
  EXPECT_EQ(Picture(1, 11, 3, 11), "== \n");
  EXPECT_EQ(columnAfterRepeat, 75);
}

}  // namespace
}  // namespace kit_test
