#include "common/calendar.h"

#include <string>

#include <gtest/gtest.h>

namespace common {
namespace {

std::string Name(const Moment& m) {
  return std::to_string(m.year) + "-" + std::to_string(m.month) + "-" + std::to_string(m.day) +
         " " + std::to_string(m.hour) + ":" + std::to_string(m.minute);
}

TEST(Calendar, MomentOfADateAndTimeKeepsTheMinute) {
  const Moment moment = MomentOf(platform::Date{1996, 3, 31, 0}, platform::Time{2, 59, 58, 99});
  EXPECT_EQ(Name(moment), "1996-3-31 2:59");
}

TEST(Calendar, DaysInMonth) {
  struct Case {
    uint16_t year, month, days;
  };
  const Case cases[] = {
      {1996, 2, 29}, {1995, 2, 28},  {2000, 2, 29},     {2100, 2, 29},  {1995, 1, 31},
      {1995, 4, 30}, {1995, 6, 30},  {1995, 9, 30},     {1995, 11, 30}, {1995, 12, 31},
      {1995, 0, 31}, {1995, 13, 31}, {1995, 65535, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    EXPECT_EQ(DaysInMonth(c.year, c.month), c.days);
  }
}

TEST(Calendar, MinuteOfYear) {
  struct Case {
    Moment moment;
    int64_t minute;
  };
  const Case cases[] = {
      {{1995, 1, 1, 0, 0}, 0},
      {{1996, 1, 1, 0, 0}, 0},
      {{1995, 0, 1, 0, 0}, 0},  // month 0: the sum is empty
      {{1995, 12, 31, 23, 59}, 525599},
      {{1996, 12, 31, 23, 59}, 527039},
      {{1996, 3, 1, 0, 0}, 86400},
      {{1995, 3, 1, 0, 0}, 84960},
      {{1995, 1, 2, 1, 1}, 1440 + 61},
      // Damaged records: months beyond 12 count 31 days each, and nothing overflows.
      {{1995, 13, 1, 0, 0}, 1440 * 365},
      {{1996, 14, 1, 0, 0}, 1440 * (366 + 31)},
      {{1995, 65535, 65535, 65535, 65535},
       1440 * (365 + int64_t{31} * (65534 - 12)) + 1440 * int64_t{65534} + 60 * int64_t{65535} +
           65535},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.moment));
    EXPECT_EQ(MinuteOfYear(c.moment), c.minute);
  }
}

struct ElapsedCase {
  const char* name;
  Moment earlier, later;
  std::optional<int64_t> yearEnd;  // the corrector's rule
  std::optional<int64_t> years;    // the calculator's rule
};

TEST(Calendar, ElapsedMinutes) {
  const std::optional<int64_t> fails;
  const ElapsedCase cases[] = {
      {"equal moments", {1996, 5, 10, 14, 5}, {1996, 5, 10, 14, 5}, 0, 0},
      {"later the same day", {1996, 5, 10, 14, 5}, {1996, 5, 10, 16, 0}, 115, 115},
      {"across the end of 1995 (no leap year)",
       {1995, 12, 31, 23, 50},
       {1996, 1, 1, 0, 10},
       20,
       20},
      {"across the end of leap year 1996", {1996, 12, 31, 23, 50}, {1997, 1, 1, 0, 10}, 20, 20},
      {"a year and a month later", {1995, 5, 1, 12, 0}, {1996, 6, 1, 12, 0}, 46080, 571680},
      {"June 1996 to March 1997", {1996, 6, 1, 0, 0}, {1997, 3, 1, 0, 0}, 393120, 393120},
      {"January 1996 to February 1997", {1996, 1, 15, 0, 0}, {1997, 2, 1, 0, 0}, 24480, 550080},
      {"five minutes back in the same year",
       {1996, 5, 10, 14, 5},
       {1996, 5, 10, 14, 0},
       fails,
       fails},
      {"earlier minute of the year in an earlier year",
       {1996, 5, 10, 14, 5},
       {1995, 5, 10, 14, 0},
       fails,
       fails},
      // Not refused by the calculator's rule: the year difference makes it negative.
      {"later minute of the year in an earlier year",
       {1996, 1, 10, 14, 0},
       {1995, 1, 10, 14, 5},
       5,
       5 - 525600},
  };
  for (const ElapsedCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ElapsedMinutesAcrossYearEnd(c.later, c.earlier), c.yearEnd);
    EXPECT_EQ(ElapsedMinutesAcrossYears(c.later, c.earlier), c.years);
  }
}

TEST(Calendar, SummerTimeEndMonth) {
  EXPECT_EQ(SummerTimeEndMonth(1993), 9);
  EXPECT_EQ(SummerTimeEndMonth(1995), 9);
  EXPECT_EQ(SummerTimeEndMonth(1996), 10);
  EXPECT_EQ(SummerTimeEndMonth(2100), 10);
}

TEST(Calendar, OnOrAfterLastSunday) {
  struct Case {
    uint16_t day, weekday, n;
    bool result;
  };
  const Case cases[] = {
      {25, 0, 31, true},                       // a Sunday with no further Sunday in the month
      {24, 0, 31, false},                      // the 31st is a Sunday too
      {31, 0, 31, true},  {30, 6, 31, false},  // Saturday before the last Sunday, the 31st
      {31, 1, 31, true},                       // Monday after the last Sunday
      {24, 0, 30, true},                       // September: 24th Sunday, no Sunday within 25..30
      {23, 0, 30, false},                      // the 30th is a Sunday
      {1, 0, 31, false},  {31, 6, 31, true},   // Saturday after the last Sunday, the 25th
      {40, 0, 31, true},  // a damaged day beyond the month: signed arithmetic, no wrap
      {0, 6, 31, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("day " + std::to_string(c.day) + " weekday " + std::to_string(c.weekday) + " of " +
                 std::to_string(c.n));
    EXPECT_EQ(OnOrAfterLastSunday(c.day, c.weekday, c.n), c.result);
  }
}

TEST(Calendar, IsSummerTime) {
  struct Case {
    const char* name;
    uint16_t year, month, day, weekday;
    bool summer;
  };
  const Case cases[] = {
      {"1995 Sat 23 Sep", 1995, 9, 23, 6, true},
      {"1995 Sun 24 Sep, last Sunday of the end month", 1995, 9, 24, 0, false},
      {"1995 Sat 30 Sep", 1995, 9, 30, 6, false},
      {"1995 Sun 1 Oct", 1995, 10, 1, 0, false},
      {"1995 Sat 25 Mar", 1995, 3, 25, 6, false},
      {"1995 Sun 26 Mar", 1995, 3, 26, 0, true},
      {"1995 Fri 31 Mar", 1995, 3, 31, 5, true},
      {"1996 Sat 30 Mar", 1996, 3, 30, 6, false},
      {"1996 Sun 31 Mar", 1996, 3, 31, 0, true},
      {"1996 Sun 24 Mar, not the last Sunday", 1996, 3, 24, 0, false},
      {"1996 Sun 29 Sep", 1996, 9, 29, 0, true},
      {"1996 Mon 30 Sep", 1996, 9, 30, 1, true},
      {"1996 Sat 26 Oct", 1996, 10, 26, 6, true},
      {"1996 Sun 27 Oct", 1996, 10, 27, 0, false},
      {"1996 Thu 31 Oct", 1996, 10, 31, 4, false},
      {"1996 mid-July", 1996, 7, 15, 1, true},
      {"1996 February", 1996, 2, 15, 4, false},
      {"1996 January", 1996, 1, 1, 1, false},
      {"1996 December", 1996, 12, 1, 0, false},
      {"1997 Sat 25 Oct", 1997, 10, 25, 6, true},
      {"1997 Sun 26 Oct", 1997, 10, 26, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IsSummerTime(c.year, c.month, c.day, c.weekday), c.summer);
  }
}

}  // namespace
}  // namespace common
