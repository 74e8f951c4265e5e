#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "screenkit/menu.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using screenkit::kit;

// Columns 13 to 32 of row 22: the date, two cells of the program's, the time.
std::string ClockCells() { return Picture(13, 22, 32, 22); }

void Overwrite() {
  const platform::Rect window = platform::GetTextWindow();
  platform::SetTextWindow(1, 1, 80, 25);
  platform::GotoXY(13, 22);
  platform::WriteCharAttr('x', 0x17, 20);
  platform::SetTextWindow(window.left, window.top, window.right, window.bottom);
}

using ClockLineTest = KitScenario;

TEST_F(ClockLineTest, DrawsDateAndTimeInTheirColumns) {
  Run(Program::kCalculator, [] {
    platform::GotoXY(1, 22);
    platform::WriteCharAttr('-', 0x4E, 40);
    screenkit::StartClockLine();
  });
  EXPECT_EQ(Picture(1, 22, 40, 22), "------------10.05.1996--14:05:00--------\n");
  EXPECT_EQ(Picture(1, 22, 40, 22, Show::kBackgrounds),
            "4444444444441111111111441111111144444444\n");
  EXPECT_EQ(Picture(1, 22, 40, 22, Show::kForegrounds),
            "EEEEEEEEEEEE7777777777EE77777777EEEEEEEE\n");
}

TEST_F(ClockLineTest, DrawsOncePerSecondAndTheDateOncePerDay) {
  std::string sameSecond, nextSecond;
  Run(Program::kCalculator, [&] {
    screenkit::StartClockLine();
    Overwrite();
    screenkit::UpdateClockLine();
    sameSecond = ClockCells();
    platform::WaitMilliseconds(1000);
    screenkit::UpdateClockLine();
    nextSecond = ClockCells();
  });
  EXPECT_EQ(sameSecond, "xxxxxxxxxxxxxxxxxxxx\n");
  EXPECT_EQ(nextSecond, "xxxxxxxxxxxx14:05:01\n");
}

TEST_F(ClockLineTest, RedrawsTheDateAfterMidnight) {
  struct Case {
    const char* clock;
    const char* before;
    const char* after;
  };
  const Case cases[] = {
      {"1996-05-10 23:59:59", "10.05.1996  23:59:59\n", "11.05.1996  00:00:00\n"},
      {"1996-12-31 23:59:59", "31.12.1996  23:59:59\n", "01.01.1997  00:00:00\n"},
      {"1995-03-05 07:45:09", "05.03.1995  07:45:09\n", "05.03.1995  07:45:10\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    std::string before, after;
    Run(
        Program::kCalculator,
        [&] {
      screenkit::StartClockLine();
      before = ClockCells();
      platform::WaitMilliseconds(1000);
      screenkit::UpdateClockLine();
      after = ClockCells();
        },
        {}, c.clock);
    EXPECT_EQ(before, c.before);
    EXPECT_EQ(after, c.after);
  }
}

TEST_F(ClockLineTest, DisabledChangesNothing) {
  uint16_t neverStarted = 0, stopped = 0;
  std::string neverStartedCells;
  Run(Program::kCalculator, [&] {
    kit.LastClockSecond = 5;
    screenkit::UpdateClockLine();
    neverStarted = kit.LastClockSecond;
    neverStartedCells = ClockCells();
    screenkit::StartClockLine();
    kit.ClockLineEnabled = false;
    Overwrite();
    platform::WaitMilliseconds(2000);
    screenkit::UpdateClockLine();
    stopped = kit.LastClockSecond;
  });
  EXPECT_EQ(neverStarted, 5);
  EXPECT_EQ(neverStartedCells, std::string(20, ' ') + "\n");
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(ClockCells(), "xxxxxxxxxxxxxxxxxxxx\n");
}

TEST_F(ClockLineTest, LeavesCursorWindowAndColoursAsFound) {
  struct Case {
    platform::Rect window;
    uint8_t attr;
    uint8_t column, row;
  };
  const Case cases[] = {
      {{5, 5, 40, 15}, 0x4E, 7, 3},
      {{1, 1, 80, 25}, 0xCE, 80, 25},  // blinking
      {{13, 22, 23, 22}, 0x70, 3, 1},  // the date's own cells
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window " << int(c.window.left) << "," << int(c.window.top)
                                    << " attr " << int(c.attr));
    platform::Rect window;
    uint8_t attr = 0, column = 0, row = 0;
    Run(Program::kCalculator, [&] {
      platform::SetTextWindow(c.window.left, c.window.top, c.window.right, c.window.bottom);
      platform::SetTextAttr(c.attr);
      platform::GotoXY(c.column, c.row);
      screenkit::StartClockLine();
      window = platform::GetTextWindow();
      attr = platform::GetTextAttr();
      column = platform::WhereX();
      row = platform::WhereY();
    });
    EXPECT_EQ(window.left, c.window.left);
    EXPECT_EQ(window.top, c.window.top);
    EXPECT_EQ(window.right, c.window.right);
    EXPECT_EQ(window.bottom, c.window.bottom);
    EXPECT_EQ(attr, c.attr);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(ClockCells(), "10.05.1996  14:05:00\n");
  }
}

// A clock of the test's own, as the demo gives its simulated one.
class FakeClock : public screenkit::ClockSource {
 public:
  platform::Date date;
  platform::Time time;
  int timeReads = 0;
  int newSeconds = 0;
  std::string timeAtNewSecond;

  platform::Date Date() override { return date; }
  platform::Time Time() override {
    ++timeReads;
    return time;
  }
  void OnNewSecond() override {
    ++newSeconds;
    timeAtNewSecond = Picture(25, 22, 32, 22);
  }
};

TEST_F(ClockLineTest, ShowsTheProfilesClock) {
  FakeClock fake;
  fake.date = {1996, 2, 28, 3};
  fake.time = {23, 59, 58, 0};
  int readsWhileOff = -1, newSecondsAfterRepeat = -1;
  std::string first, second, third, seenBeforeSecond;
  Run(Program::kDemo, [&] {
    screenkit::StartKit(screenkit::DemoProfile(fake));
    screenkit::UpdateClockLine();
    readsWhileOff = fake.timeReads;
    screenkit::StartClockLine();
    first = ClockCells();
    screenkit::UpdateClockLine();
    newSecondsAfterRepeat = fake.newSeconds;
    fake.time = {23, 59, 59, 0};
    screenkit::UpdateClockLine();
    seenBeforeSecond = fake.timeAtNewSecond;
    second = ClockCells();
    fake.date = {1996, 2, 29, 4};
    fake.time = {0, 0, 0, 0};
    screenkit::UpdateClockLine();
    third = ClockCells();
  });
  EXPECT_EQ(readsWhileOff, 0) << "the clock is not read while the line is off";
  EXPECT_EQ(first, "28.02.1996  23:59:58\n");
  EXPECT_EQ(newSecondsAfterRepeat, 1);
  EXPECT_EQ(seenBeforeSecond, "23:59:58\n") << "the hook runs before the new second is drawn";
  EXPECT_EQ(second, "28.02.1996  23:59:59\n");
  EXPECT_EQ(third, "29.02.1996  00:00:00\n");
  EXPECT_EQ(fake.newSeconds, 3);
}

TEST_F(ClockLineTest, WaitsKeepItRunningWhereTheProgramHasIt) {
  struct Case {
    const char* name;
    Program program;
    std::function<void()> wait;
    const char* keys;
    const char* timeAfter;
  };
  const auto menu = [] {
    kit.WindowFrame = {0, 7, 10, 3, 40, 8};
    kit.MenuItems[1] = "Eins";
    kit.MenuHotkeyPos[1] = 1;
    screenkit::RunMenu(screenkit::VerticalMenu(screenkit::kRed, screenkit::kGreen, 0), 1);
  };
  const auto digits = [] {
    platform::GotoXY(1, 5);
    screenkit::EnterDigits("        ", 8, 3, ',');
  };
  const Case cases[] = {
      {"calculator WaitKeyOrClick", Program::kCalculator, screenkit::WaitKeyOrClick, "<Wait 2000>x",
       "14:05:02\n"},
      {"calculator RunMenu", Program::kCalculator, menu, "<Wait 2000><Enter>", "14:05:02\n"},
      {"calculator EnterDigits", Program::kCalculator, digits, "<Wait 2000><Enter>", "14:05:02\n"},
      {"demo WaitKeyOrClick", Program::kDemo, screenkit::WaitKeyOrClick, "<Wait 2000>x",
       "14:05:02\n"},
      {"installer WaitKeyOrClick", Program::kInstaller, screenkit::WaitKeyOrClick, "<Wait 2000>x",
       "14:05:00\n"},
      {"installer RunMenu", Program::kInstaller, menu, "<Wait 2000><Enter>", "14:05:00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const platform::RunResult result = Run(
        c.program,
        [&] {
      screenkit::StartClockLine();
      c.wait();
        },
        c.keys);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Picture(25, 22, 32, 22), c.timeAfter);
  }
}

}  // namespace
}  // namespace kit_test
