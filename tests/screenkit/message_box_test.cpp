#include <string>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using screenkit::kit;

// Interior columns 10 to 50, rows 7 to 13: the shadow is in columns 51 and 52.
void OpenWindowWithLines(int lines) {
  kit.WindowFrame = {0, 3, 10, 7, 50, 13};
  screenkit::OpenFramedWindow();
  for (int i = 0; i < lines; ++i) platform::WriteLine(" Zeile");
}

using MessageBoxTest = KitScenario;

TEST_F(MessageBoxTest, PromptRowDependsOnWhatIsWritten) {
  struct Case {
    int linesWritten;
    int screenRow;  // window row 4 is screen row 10, window row 6 screen row 12
  };
  const Case cases[] = {{0, 10}, {1, 12}, {2, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.linesWritten << " lines written");
    const platform::RunResult result = Run(Program::kCalculator, [&] {
      OpenWindowWithLines(c.linesWritten);
      screenkit::MessageBoxAnyKey("Fertig", screenkit::kLightGrey);
    });  // no key: the run stops in the wait
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_FALSE(platform::CtrlBreakCheck()) << "cursor hidden while waiting";
    EXPECT_EQ(Picture(10, c.screenRow, 52, c.screenRow),
              "  Fertig mit beliebiger Taste            ██\n");
    EXPECT_EQ(Picture(10, c.screenRow, 52, c.screenRow, Show::kBackgrounds),
              "3" + std::string(39, '7') + "311\n");
  }
}

TEST_F(MessageBoxTest, KeyClosesTheWindow) {
  struct Case {
    const char* keys;
    uint8_t lastKey;
  };
  const Case cases[] = {{"x", 'x'}, {"<PgDn>", 81}, {"<Click>", 1}};
  std::string blueRows;
  for (int row = 7; row <= 14; ++row) blueRows += std::string(43, '1') + "\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const platform::RunResult result = Run(
        Program::kDemo,
        [] {
      OpenWindowWithLines(2);
      screenkit::MessageBoxAnyKey("Fertig", screenkit::kLightGrey);
        },
        c.keys);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(kit.LastKey, c.lastKey);
    EXPECT_TRUE(platform::CtrlBreakCheck());
    EXPECT_EQ(Picture(10, 7, 52, 14, Show::kBackgrounds), blueRows);
    EXPECT_EQ(result.screen.find("Fertig"), std::string::npos);
  }
}

TEST_F(MessageBoxTest, BackPromptInDarkGreyOnLightGrey) {
  const platform::RunResult waiting = Run(Program::kCalculator, [] {
    OpenWindowWithLines(0);
    screenkit::BackPrompt();
  });
  EXPECT_EQ(waiting.exitCode, 124);
  EXPECT_EQ(Picture(11, 10, 39, 10),
            " Zur\xC3\xBC"
            "ck mit beliebiger Taste \n");
  EXPECT_EQ(Picture(11, 10, 39, 10, Show::kForegrounds), std::string(29, '8') + "\n");
  EXPECT_EQ(Picture(11, 10, 39, 10, Show::kBackgrounds), std::string(29, '7') + "\n");

  uint8_t attrAfter = 0;
  Run(
      Program::kCalculator,
      [&] {
    OpenWindowWithLines(0);
    kit.WindowFrame.textColour = 14;
    screenkit::BackPrompt();
    attrAfter = platform::GetTextAttr();
      },
      "x");
  EXPECT_EQ(attrAfter, 0x1E) << "blue from the close, the window's text colour again";
}

}  // namespace
}  // namespace kit_test
