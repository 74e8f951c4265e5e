#include <gtest/gtest.h>

#include "corrector/correction_run.h"
#include "corrector/start_calculator.h"
#include "tests/support/clock_values.h"
#include "tests/support/records.h"

namespace corrector {
namespace {

TEST(StartRules, WhenTheCalculatorIsDue) {
  const struct {
    const char* name;
    uint8_t stage;
    double minutesSinceSet;
    uint16_t count;
    bool due;
  } cases[] = {
      {"stage 0", 0, 0, 0, true},
      {"stage 1 at 10000 minutes", 1, 10000, 0, false},
      {"stage 1 at 10001 minutes", 1, 10001, 0, true},
      {"stage 1 at 10000.5 minutes", 1, 10000.5, 0, true},
      {"stage 1, many steps", 1, 0, 50, false},
      {"stage 2 after 9 steps", 2, 20000, 9, false},
      {"stage 2 after 10 steps", 2, 0, 10, true},
      {"stage 2 after 65535 steps", 2, 0, 65535, true},
      {"stage 3", 3, 99999, 65535, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CalculatorDue(c.stage, c.minutesSinceSet, c.count), c.due);
  }
}

TEST(StartRules, NeverFromFiveMinutesBeforeToFiveAfterMidnight) {
  const struct {
    int32_t hour, minute;
    bool window;
  } cases[] = {
      {23, 54, false}, {23, 55, true}, {23, 59, true},  {0, 0, true},  {0, 5, true},
      {0, 6, false},   {12, 0, false}, {22, 55, false}, {1, 5, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
    EXPECT_EQ(InMidnightWindow(c.hour, c.minute), c.window);
  }
}

TEST(StartRules, SummerAndWinterSwitch) {
  const struct {
    const char* name;
    int32_t year, month, day, weekday, hour;
    uint8_t summerTime;
    int hours;
    uint8_t summerTimeAfter;
  } cases[] = {
      {"last Sunday of March 1996, winter recorded", 1996, 3, 31, 0, 0, 0, +1, 1},
      {"last Sunday of March 1996, summer recorded", 1996, 3, 31, 0, 0, 1, 0, 1},
      {"Saturday before, winter recorded", 1996, 3, 30, 6, 23, 0, 0, 0},
      {"last Sunday of October 1996", 1996, 10, 27, 0, 0, 1, -1, 0},
      {"any non-zero value counts as summer", 1996, 7, 1, 1, 12, 7, 0, 7},
      {"winter, odd value recorded", 1996, 12, 1, 0, 12, 7, -1, 0},
      {"September 1995 changeover", 1995, 9, 24, 0, 0, 1, -1, 0},
      // The switch back at 00:30 on the changeover Sunday lands at 23:30 on the Saturday.
      {"Saturday 23:35 before the October changeover, winter recorded", 1996, 10, 26, 6, 23, 0, 0,
       0},
      {"Saturday 22:00 before the October changeover, winter recorded", 1996, 10, 26, 6, 22, 0, 0,
       0},
      {"Saturday 21:59 before the October changeover, winter recorded", 1996, 10, 26, 6, 21, 0, +1,
       1},
      {"Saturday 23:35 before the October changeover, summer recorded", 1996, 10, 26, 6, 23, 1, 0,
       1},
      {"Saturday 23:35 before the September 1995 changeover", 1995, 9, 23, 6, 23, 0, 0, 0},
      {"Saturday 23:35 before the last Sunday of September 1996", 1996, 9, 28, 6, 23, 0, +1, 1},
      {"Saturday 23:35 a week before the changeover", 1996, 10, 19, 6, 23, 0, +1, 1},
      {"Saturday 23:35 before the March changeover", 1996, 3, 30, 6, 23, 0, 0, 0},
      {"Friday 23:35 before the October changeover", 1996, 10, 25, 5, 23, 0, +1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    common::CorrectionRecord record = testing_support::RecordBuilder().SummerTime(c.summerTime);
    ClockValue today = testing_support::ClockAt(c.year, c.month, c.day, 0, 0, 0, 0, c.weekday);
    today.hour = c.hour;
    EXPECT_EQ(SummerWinterSwitch(record, today), c.hours);
    EXPECT_EQ(record.summerTime, c.summerTimeAfter);
  }
}

}  // namespace
}  // namespace corrector
