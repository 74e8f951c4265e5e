#include <string>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using screenkit::kit;

using EnterDigitsTest = KitScenario;

TEST_F(EnterDigitsTest, Editing) {
  struct Case {
    const char* name;
    const char* initial;
    uint8_t lastPosition;
    uint8_t separatorCount;
    char separator;
    const char* keys;
    const char* result;
  };
  const char* kTime = "        ";
  const char* kDate = "          ";
  const Case cases[] = {
      {"a time, the commas skipped", kTime, 8, 3, ',', "123045<Enter>", "12,30,45"},
      {"a seventh digit is ignored", kTime, 8, 3, ',', "1230457<Enter>", "12,30,45"},
      {"Backspace after the last digit", kTime, 8, 3, ',', "1230457<BS><Enter>", "12,30,4 "},
      {"a date", kDate, 10, 2, '.', "24121995<Enter>", "24.12.1995"},
      {"Enter on blanks is accepted", kTime, 8, 3, ',', "<Enter>", "  ,  ,  "},
      {"Esc is ignored", kTime, 8, 3, ',', "<Esc>12<Enter>", "12,  ,  "},
      {"Backspace skips back over a separator", kTime, 8, 3, ',', "123<BS><BS><Enter>", "1 ,  ,  "},
      {"Backspace at the start", kTime, 8, 3, ',', "<BS>1<Enter>", "1 ,  ,  "},
      {"Home", kTime, 8, 3, ',', "123<Home>9<Enter>", "92,3 ,  "},
      {"End", kTime, 8, 3, ',', "<End>5<Enter>", "  ,  , 5"},
      {"Left", kTime, 8, 3, ',', "12<Left>7<Enter>", "17,  ,  "},
      {"Right onto a separator", kTime, 8, 3, ',', "<Right><Right>5<Enter>", "  ,5 ,  "},
      {"Right stops one past the end", kTime, 8, 3, ',', "<End><Right><Right>5<Left>6<Enter>",
       "  ,  , 6"},
      {"letters are ignored", kTime, 8, 3, ',', "a1b<Del>2<Enter>", "12,  ,  "},
      {"digits beyond the field are appended", "  .  .  ", 10, 2, '.', "24121995<Enter>",
       "24.12.1995"},
      {"appending stops at the last position", "  .  .  ", 10, 2, '.', "241219956<Enter>",
       "24.12.1995"},
      {"the initial text is kept where not typed over", "07,45,09", 8, 3, ',', "1<Enter>",
       "17,45,09"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string field;
    const platform::RunResult result = Run(
        Program::kCalculator,
        [&] {
      kit.WindowFrame = {14, 1, 1, 1, 80, 25};
      platform::GotoXY(1, 5);
      field = screenkit::EnterDigits(c.initial, c.lastPosition, c.separatorCount,
                                     static_cast<uint8_t>(c.separator));
        },
        c.keys);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(field, c.result);
  }
}

TEST_F(EnterDigitsTest, FieldInRedOnLightGreyWithTheCursorOnItsCharacter) {
  uint8_t column = 0, row = 0;
  const platform::RunResult waiting = Run(
      Program::kCalculator,
      [&] {
    platform::GotoXY(1, 5);
    screenkit::EnterDigits("        ", 8, 3, ',');
      },
      "12");  // the script ends while the field waits for the third digit
  column = platform::WhereX();
  row = platform::WhereY();
  EXPECT_EQ(waiting.exitCode, 124);
  EXPECT_EQ(Picture(1, 5, 12, 5), "  12,  ,    \n");
  EXPECT_EQ(Picture(1, 5, 12, 5, Show::kBackgrounds), "177777777771\n");
  EXPECT_EQ(Picture(2, 5, 11, 5, Show::kForegrounds), "4444444444\n");
  EXPECT_EQ(column, 2 + 3) << "on the field's character 3 (the comma, skipped when typing)";
  EXPECT_EQ(row, 5);
  EXPECT_TRUE(platform::CtrlBreakCheck()) << "the cursor stays visible";
}

TEST_F(EnterDigitsTest, RestoresTheWindowColours) {
  uint8_t attr = 0;
  Run(
      Program::kDemo,
      [&] {
    kit.WindowFrame = {14, 4, 12, 7, 70, 12};
    screenkit::OpenFramedWindow();
    screenkit::EnterDigits("  ", 2, 0, ',');
    attr = platform::GetTextAttr();
      },
      "<Enter>");
  EXPECT_EQ(attr, 0x4E);
}

}  // namespace
}  // namespace kit_test
