// The PC clock as DOS serves it: stamps, clock texts, refusals as DOS gives them, the weekday and
// the headless virtual clock. The machine's clocks across runs: machine_clocks_test.cpp.

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;

TEST(Stamp, PacksAndUnpacksInTwoSecondSteps) {
  struct Case {
    platform::Date date;
    platform::Time time;
    uint32_t packed;
    uint16_t secondBack;
  };
  const Case cases[] = {
      {{1996, 5, 8, 0}, {14, 5, 0, 0}, 0x20A870A0u, 0},
      {{1980, 1, 1, 0}, {0, 0, 0, 0}, 0x00210000u, 0},
      {{1996, 5, 8, 0}, {14, 5, 59, 0}, 0x20A870A0u + 29, 58},
      {{2107, 12, 31, 0}, {23, 59, 58, 0}, 0xFF9FBF7Du, 58},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::FormatClockText(c.date, c.time));
    EXPECT_EQ(platform::PackStamp(c.date, c.time), c.packed);
    platform::Date date;
    platform::Time time;
    platform::UnpackStamp(c.packed, date, time);
    EXPECT_EQ(date.year, c.date.year);
    EXPECT_EQ(date.month, c.date.month);
    EXPECT_EQ(date.day, c.date.day);
    EXPECT_EQ(time.hour, c.time.hour);
    EXPECT_EQ(time.minute, c.time.minute);
    EXPECT_EQ(time.second, c.secondBack);
  }
}

TEST(ClockText, ParsesOnlyValidTimesOfTheFixedForm) {
  struct Case {
    const char* text;
    bool valid;
  };
  const Case cases[] = {
      {"1996-05-10 14:05:00", true},  {"1996-05-10 14:05:00.57", true},
      {"1980-01-01 00:00:00", true},  {"2099-12-31 23:59:59.99", true},
      {"1979-12-31 23:59:59", false}, {"2100-01-01 00:00:00", false},
      {"1997-02-29 12:00:00", false}, {"1996-05-10 24:00:00", false},
      {"1996-05-10 14:60:00", false}, {"1996-5-10 14:05:00", false},
      {"1996-05-10T14:05:00", false}, {"1996-05-10 14:05:00.5", false},
      {"1996-05-10 14:05", false},    {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    platform::Date date;
    platform::Time time;
    ASSERT_EQ(platform::ParseClockText(c.text, date, time), c.valid);
    if (c.valid) {
      std::string text = c.text;
      EXPECT_EQ(platform::FormatClockText(date, time), text.size() == 19 ? text + ".00" : text);
    }
  }
}

TEST(SystemClock, RefusesWhatDosRefusesAndKeepsTheClock) {
  struct DateCase {
    uint16_t year, month, day;
    bool accepted;
  };
  const DateCase dates[] = {
      {1980, 1, 1, true},    {2099, 12, 31, true}, {1996, 2, 29, true},  {2000, 2, 29, true},
      {1979, 12, 31, false}, {2100, 1, 1, false},  {1997, 2, 29, false}, {1900, 2, 28, false},
      {1996, 4, 31, false},  {1996, 13, 1, false}, {1996, 0, 1, false},  {1996, 1, 0, false},
  };
  struct TimeCase {
    uint16_t hour, minute, second, hundredths;
    bool accepted;
  };
  const TimeCase times[] = {
      {23, 59, 59, 99, true}, {0, 0, 0, 0, true},   {24, 0, 0, 0, false},
      {0, 60, 0, 0, false},   {0, 0, 60, 0, false}, {0, 0, 0, 100, false},
  };
  TestMachine machine;
  RunOn(machine, [&] {
    for (const DateCase& c : dates) {
      SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                   std::to_string(c.day));
      ASSERT_TRUE(platform::SetSystemDate(1996, 5, 10));
      EXPECT_EQ(platform::SetSystemDate(c.year, c.month, c.day), c.accepted);
      platform::Date date = platform::GetSystemDate();
      EXPECT_EQ(date.year, c.accepted ? c.year : 1996);
      EXPECT_EQ(date.day, c.accepted ? c.day : 10);
    }
    for (const TimeCase& c : times) {
      SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute) + ":" +
                   std::to_string(c.second) + "." + std::to_string(c.hundredths));
      ASSERT_TRUE(platform::SetSystemTime(12, 0, 0, 0));
      EXPECT_EQ(platform::SetSystemTime(c.hour, c.minute, c.second, c.hundredths), c.accepted);
      platform::Time time = platform::GetSystemTime();
      EXPECT_EQ(time.hour, c.accepted ? c.hour : 12);
      EXPECT_EQ(time.minute, c.accepted ? c.minute : 0);
    }
  });
}

TEST(SystemClock, WeekdayFollowsTheDate) {
  struct Case {
    uint16_t year, month, day, weekday;
  };
  const Case cases[] = {
      {1996, 5, 10, 5}, {1980, 1, 1, 2}, {2000, 2, 29, 2}, {2099, 12, 31, 4}, {1996, 3, 31, 0},
  };
  TestMachine machine;
  RunOn(machine, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::to_string(c.year) + "-" + std::to_string(c.month) + "-" +
                   std::to_string(c.day));
      ASSERT_TRUE(platform::SetSystemDate(c.year, c.month, c.day));
      EXPECT_EQ(platform::GetSystemDate().weekday, c.weekday);
    }
  });
}

TEST(SystemClock, HeadlessClockStartsAtTheGivenTimeAndMovesOnlyByWaitsAndReads) {
  TestMachine machine;
  RunOn(
      machine,
      [] {
    platform::Time start = platform::GetSystemTime();
    EXPECT_EQ(start.hour, 14);
    EXPECT_EQ(start.minute, 5);
    EXPECT_EQ(start.second, 0);
    EXPECT_EQ(start.hundredths, 0);
    platform::WaitMilliseconds(1500);
    platform::Time later = platform::GetSystemTime();
    EXPECT_EQ(later.second, 1);
    EXPECT_EQ(later.hundredths, 50);
    // Across midnight the date moves with the time.
    ASSERT_TRUE(platform::SetSystemTime(23, 59, 59, 99));
    platform::WaitMilliseconds(20);
    EXPECT_EQ(platform::GetSystemDate().day, 11);
      },
      "1996-05-10 14:05:00");
}

}  // namespace
