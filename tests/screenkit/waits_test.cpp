#include <string>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using screenkit::kit;

using WaitTest = KitScenario;

TEST_F(WaitTest, WaitKeyOrClick) {
  struct Case {
    const char* name;
    const char* keys;
    bool inputBefore;  // the first script item arrives before the wait starts
    bool noMouse;
    uint8_t lastKey;
    int scanWaiting;  // the second code of an extended key, still to be read; -1: none
  };
  const Case cases[] = {
      {"a key ends it", "a", false, false, 'a', -1},
      {"a click ends it", "<Click>", false, false, 1, -1},
      {"a key typed before is discarded", "x<Enter>", true, false, 13, -1},
      {"a click made before does not count", "<Click><Wait 10>y", true, false, 'y', -1},
      {"an extended key leaves its scan code", "<Down>", false, false, 0, 80},
      {"without a driver clicks do nothing", "<Click>z", false, true, 'z', -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::RunOptions options = Options(c.keys);
    options.noMouse = c.noMouse;
    uint8_t lastKey = 0xFF;
    int scan = -1;
    const platform::RunResult result = Run(
        Program::kCalculator,
        [&] {
      if (c.inputBefore) platform::KeyPressed();
      screenkit::WaitKeyOrClick();
      lastKey = kit.LastKey;
      if (lastKey == 0) scan = platform::ReadKey();
        },
        options);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(lastKey, c.lastKey);
    EXPECT_EQ(scan, c.scanWaiting);
  }
}

TEST_F(WaitTest, MessageWaitKeyLeavesTheKeyInTheBuffer) {
  uint8_t key = 0;
  uint8_t rowAfter = 0;
  Run(
      Program::kCorrector,
      [&] {
    platform::GotoXY(1, 3);
    screenkit::MessageWaitKey("Bitte Taste");
    rowAfter = platform::WhereY();
    key = platform::ReadKey();
      },
      "q");
  EXPECT_EQ(Picture(1, 3, 12, 3), "Bitte Taste \n");
  EXPECT_EQ(rowAfter, 4);
  EXPECT_EQ(key, 'q');
}

}  // namespace
}  // namespace kit_test
