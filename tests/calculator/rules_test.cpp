#include "calculator/rules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "common/number_text.h"

namespace calculator {
namespace {

std::string TimeText(const platform::Time& t) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%02u:%02u:%02u.%02u", t.hour, t.minute, t.second,
                t.hundredths);
  return buffer;
}

platform::Time At(uint16_t h, uint16_t m, uint16_t s, uint16_t c = 0) {
  platform::Time t;
  t.hour = h;
  t.minute = m;
  t.second = s;
  t.hundredths = c;
  return t;
}

TEST(TimeFieldTest, ReadsValidTimesAndRefusesTheRest) {
  struct Case {
    const char* field;
    const char* expected;  // nullptr: cannot be read or no such time
  } cases[] = {
      {"12,30,45", "12:30:45.00"},
      {" 1, 2, 3", "01:02:03.00"},  // a single digit typed in the group's second place
      {"00,00,00", "00:00:00.00"},
      {"23,59,59", "23:59:59.00"},
      {"24,00,00", nullptr},
      {"12,60,00", nullptr},
      {"12,00,60", nullptr},
      {"12,1 ,00", nullptr},  // a blank after the digit
      {"12,  ,00", nullptr},  // an empty group
      {"  ,  ,  ", nullptr},
      {"12,30,4", nullptr},  // too short for the seconds
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const auto time = ReadTimeField(c.field);
    if (c.expected == nullptr) {
      EXPECT_FALSE(time.has_value());
    } else {
      ASSERT_TRUE(time.has_value());
      EXPECT_EQ(TimeText(*time), c.expected);
    }
  }
}

TEST(DateFieldTest, AcceptsOnlyRealDatesFrom1995To2089) {
  struct Case {
    const char* field;
    bool acceptable;
    const char* offeredAgain;  // the text built from the values read
  } cases[] = {
      {"29.02.1996", true, "29.02.1996"},  {"29.02.1997", false, "29.02.1997"},
      {"31.04.1996", false, "31.04.1996"}, {"15.03.1994", false, "15.03.1994"},
      {"01.01.2090", false, "01.01.2090"}, {"31.12.2089", true, "31.12.2089"},
      {"01.01.1995", true, "01.01.1995"},  {" 5.03.1996", true, "05.03.1996"},
      {"00.03.1996", false, "00.03.1996"}, {"12.13.1996", false, "12.13.1996"},
      {"12.  .1996", false, "12.00.1996"},  // an empty group counts as 0
      {"05.03. 996", false, "05.03.996"},   // one blank before the digits, as in every group
      {"05.03.  96", false, "05.03.00"},    // more blanks read as an empty group
      {"05.03.   6", false, "05.03.00"},   {"05.03.    ", false, "05.03.00"},
      {"05.03.19", false, "05.03.00"},  // the field is shorter than 10 characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    const EnteredDate date = ReadDateField(c.field);
    EXPECT_EQ(DateIsAcceptable(date), c.acceptable);
    EXPECT_EQ(DateFieldText(date.day, date.month, date.year), c.offeredAgain);
  }
}

TEST(ClockDeviationTest, IsTheEnteredTimeMinusTheClock) {
  struct Case {
    const char* name;
    platform::Time entered, clock;
    double expected;
  } cases[] = {
      {"clock 3.46 s slow", At(10, 0, 0), At(9, 59, 56, 54), 3.46},
      {"clock 5 s fast", At(10, 0, 0), At(10, 0, 5, 0), -5},
      {"a minute fast", At(23, 58, 0), At(23, 59, 0, 0), -60},
      {"across midnight", At(0, 0, 0), At(23, 59, 59, 99), -86399.99},
      {"late evening sums beyond 16 bits", At(23, 0, 0), At(22, 0, 0, 0), 3600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_NEAR(ClockDeviation(c.entered, c.clock), c.expected, 1e-9);
  }
}

TEST(CorrectedTimeTest, MovesTheClockPartByPartAndRefusesMidnight) {
  struct Case {
    const char* name;
    platform::Time now;
    double correction;
    const char* expected;  // nullptr: would cross midnight
  } cases[] = {
      {"back by 10 s", At(10, 0, 0, 20), -10, "09:59:50.20"},
      {"forward by 10 s", At(10, 0, 0, 20), 10, "10:00:10.20"},
      {"back by 3.46 s", At(10, 0, 0, 20), -3.46, "09:59:56.74"},
      {"hundredths carry up", At(12, 59, 59, 99), 0.01, "13:00:00.00"},
      {"hundredths borrow", At(13, 0, 0, 0), -0.01, "12:59:59.99"},
      {"an hour", At(10, 30, 0, 0), 3600, "11:30:00.00"},
      {"nothing", At(8, 15, 30, 40), 0, "08:15:30.40"},
      {"after midnight", At(23, 59, 10, 0), 60, nullptr},
      {"before midnight", At(0, 0, 5, 0), -10, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto time = CorrectedTime(c.now, c.correction);
    if (c.expected == nullptr) {
      EXPECT_FALSE(time.has_value());
    } else {
      ASSERT_TRUE(time.has_value());
      EXPECT_EQ(TimeText(*time), c.expected);
    }
  }
}

TEST(DeviationLineTest, ShowsTheAmountWithOneDecimalAndTheDirection) {
  struct Case {
    double deviation;
    const char* expected;
  } cases[] = {
      {3.46, " Die Uhr ging um 3.5 Sekunden nach."},
      {-5, " Die Uhr ging um 5.0 Sekunden vor."},
      {0, " Die Uhr ging um 0.0 Sekunden vor."},
      {-3600, " Die Uhr ging um 3600.0 Sekunden vor."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(DeviationLine(c.deviation), c.expected);
  }
}

TEST(ChangeoverNoticesTest, ExplainAnHourOnAChangeoverSunday) {
  auto day = [](uint16_t d, uint16_t m, uint16_t y, uint16_t weekday) {
    platform::Date date;
    date.day = d;
    date.month = m;
    date.year = y;
    date.weekday = weekday;
    return date;
  };
  struct Case {
    const char* name;
    platform::Date today;
    bool summerTime;
    double deviation;
    std::vector<std::string> expected;
  } cases[] = {
      {"October Sunday, not yet switched",
       day(27, 10, 1996, 0),
       true,
       -3600,
       {" Winterzeit noch nicht gesetzt!"}},
      {"October Sunday, switched", day(27, 10, 1996, 0), false, -3600, {" Ab heute Winterzeit!"}},
      {"March Sunday, switched", day(31, 3, 1996, 0), true, 3600, {" Ab heute Sommerzeit!"}},
      {"March Sunday, not yet switched",
       day(31, 3, 1996, 0),
       false,
       3600,
       {" Sommerzeit noch nicht gesetzt!"}},
      {"September Sunday of 1995",
       day(24, 9, 1995, 0),
       true,
       -3600,
       {" Winterzeit noch nicht gesetzt!"}},
      {"September Sunday of 1996 is none", day(29, 9, 1996, 0), true, -3600, {}},
      {"an earlier Sunday", day(20, 10, 1996, 0), true, -3600, {}},
      {"a Saturday", day(26, 10, 1996, 6), true, -3600, {}},
      {"3000 seconds are not enough", day(27, 10, 1996, 0), true, -3000, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ChangeoverNotices(c.today, c.summerTime, c.deviation), c.expected);
  }
}

TEST(PlausibilityTest, LimitsOfFactorAndDelay) {
  struct Case {
    const char* name;
    double value;
    PlausibleRange range;
    Plausibility expected;
  } cases[] = {
      {"factor of 2.057 s/day", 0.00142857, kFactorRange, Plausibility::kUsual},
      {"factor at the usual limit", 0.02, kFactorRange, Plausibility::kUsual},
      {"factor of 72 s/day", 0.05, kFactorRange, Plausibility::kUnusual},
      {"factor at the lower limit", -0.1, kFactorRange, Plausibility::kUnusual},
      {"factor at the upper limit", 0.1, kFactorRange, Plausibility::kUnusual},
      {"factor of 0.11 s/min", 0.11, kFactorRange, Plausibility::kUnrealistic},
      {"fast factor beyond", -0.1001, kFactorRange, Plausibility::kUnrealistic},
      {"delay of exactly 6", 6.0, kDelayRange, Plausibility::kUsual},
      {"delay of 6.5", 6.5, kDelayRange, Plausibility::kUnusual},
      {"delay of -3", -3, kDelayRange, Plausibility::kUsual},
      {"delay of -7", -7, kDelayRange, Plausibility::kUnusual},
      {"delay of -7.5", -7.5, kDelayRange, Plausibility::kUnrealistic},
      {"delay at the upper limit", 12, kDelayRange, Plausibility::kUnusual},
      {"delay of 12.5", 12.5, kDelayRange, Plausibility::kUnrealistic},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(JudgePlausibility(c.value, c.range), c.expected);
  }
}

TEST(EditStepTest, FactorStepsByATenthAndDelayDownNeverGoesNegative) {
  struct Case {
    const char* name;
    double (*step)(double, uint8_t);
    double start;
    std::vector<uint8_t> keys;
    uint8_t decimals;
    const char* shown;
  } cases[] = {
      {"factor 2.057 three up", StepFactorPerDay, 0.00142857 * 1440, {72, 72, 72}, 1, "2.4"},
      {"factor 0 two down", StepFactorPerDay, 0, {80, 80}, 1, "-0.2"},
      {"factor other keys", StepFactorPerDay, 1.5, {75, 77, 71}, 1, "1.5"},
      {"factor up and down", StepFactorPerDay, 0, {72, 80}, 1, "0.0"},
      {"delay 0.00 down", StepDelay, 0.0, {80}, 2, "0.01"},
      {"delay 0.50 down", StepDelay, 0.5, {80}, 2, "0.49"},
      {"delay -2.50 down", StepDelay, -2.5, {80}, 2, "2.51"},
      {"delay 0.00 up", StepDelay, 0.0, {72}, 2, "0.01"},
      {"delay twice down from 0", StepDelay, 0.0, {80, 80}, 2, "0.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    double value = c.start;
    for (uint8_t key : c.keys) value = c.step(value, key);
    EXPECT_EQ(common::FixedDecimalsText(value, c.decimals), c.shown);
  }
}

TEST(MenuTablesTest, MainMenuByStage) {
  const std::vector<std::string> full{"Korrektur berechnen lassen",
                                      "Korrektur manuell ver\x84ndern", "Hilfe",
                                      "Programm beenden <Esc>"};
  const std::vector<std::string> short3{"Korrektur berechnen lassen", "Hilfe",
                                        "Programm beenden <Esc>"};
  struct Case {
    uint8_t stage;
    std::vector<std::string> texts;
    std::string hotkeys;
  } cases[] = {{0, full, "rmHb"}, {1, short3, "rHb"}, {2, short3, "rHb"}, {3, full, "rmHb"}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const auto items = MainMenu(c.stage);
    std::vector<std::string> texts;
    std::string hotkeys;
    for (const auto& item : items) {
      texts.push_back(item.entry.text);
      hotkeys += item.entry.text[item.entry.hotkeyPos - 1];
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(hotkeys, c.hotkeys);
    EXPECT_EQ(items.back().action, MainAction::kEnd);
    EXPECT_EQ(items[items.size() - 2].action, MainAction::kHelp);
  }
}

TEST(MenuTablesTest, AutomaticMenuOffersTheDueStepOrAllAtStageThree) {
  const std::string init = "1. Initialisieren bei Erst-/Neuinstallation";
  const std::string factor = "2. Berechnen des Korrekturfaktors";
  const std::string delay = "3. Berechnen der Zeitsetz-Verz\x94gerungskorrektur";
  const std::string help = "Hilfe";
  const std::string back =
      "Zur\x81"
      "ck <Esc>";
  struct Case {
    uint8_t stage;
    std::vector<std::string> texts;
    std::string hotkeys;
  } cases[] = {
      {0, {init, help, back}, "1HZ"},
      {1, {factor, help, back}, "2HZ"},
      {2, {delay, help, back}, "3HZ"},
      {3, {init, factor, delay, help, back}, "123HZ"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    std::vector<std::string> texts;
    std::string hotkeys;
    for (const auto& item : AutomaticMenu(c.stage)) {
      texts.push_back(item.entry.text);
      hotkeys += item.entry.text[item.entry.hotkeyPos - 1];
    }
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(hotkeys, c.hotkeys);
  }
}

}  // namespace
}  // namespace calculator
