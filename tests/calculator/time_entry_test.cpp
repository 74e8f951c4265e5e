// The reference time entry: the time and date fields, the deviation, "Wiederholen" and its undo.
#include <gtest/gtest.h>

#include "tests/calculator/scenario.h"

namespace calculator_test {
namespace {

using TimeEntryTest = CalculatorScenario;

TEST_F(TimeEntryTest, FirstInitialisationSetsClockDateAndSummerTime) {
  struct Case {
    const char* typed;
    uint16_t day, month, year;
    uint8_t summerTime;
  } cases[] = {
      {"31031996", 31, 3, 1996, 1},                                  // the last Sunday of March
      {"30031996", 30, 3, 1996, 0},  {"27101996", 27, 10, 1996, 0},  // the last Sunday of October
      {"26101996", 26, 10, 1996, 1}, {"29021996", 29, 2, 1996, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteRecord(RecordBuilder());
    const platform::RunResult result =
        Run(std::string("r1o100000<Enter>") + c.typed + "<Enter>o ", "1996-05-10 09:59:58.00");
    EXPECT_EQ(result.exitCode, 0);
    const common::CorrectionRecord expected =
        RecordBuilder().Stage(1).SetAt(c.year, c.month, c.day, 10, 0, 0).SummerTime(c.summerTime);
    EXPECT_EQ(SavedRecord(), expected);
    char date[32];
    std::snprintf(date, sizeof date, "%04d-%02d-%02d", c.year, c.month, c.day);
    EXPECT_EQ(MachineClock().substr(0, 10), date);  // the date is set on the PC
  }
}

TEST_F(TimeEntryTest, TheDateFieldStartsFromTodayAndNoDeviationLineAtStageZero) {
  WriteRecord(RecordBuilder());
  platform::RunResult result = Run("r1o100000<Enter>", "1996-05-10 09:59:58.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(12, 8, 70, 12), Golden(R"(
 Bitte korrekte aktuelle Zeit eingeben: (hh,mm,ss)|
  10,00,00|
|
 Bitte aktuelles Datum eingeben: (dd.mm.yyyy)|
  10.05.1996|
)"));
  result = Run("r1o100000<Enter><Enter>", "1996-05-10 09:59:58.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_FALSE(ScreenShows(result, "Die Uhr ging um"));
  EXPECT_EQ(Row(result, 16),
            "              Ok      Wiederholen                                     \u2588\u2588");
}

TEST_F(TimeEntryTest, InvalidTimesGiveTheEmptyFieldAgain) {
  const char* cases[] = {"240000", "126000", "120060", "121<Right>00"};
  for (const char* typed : cases) {
    SCOPED_TRACE(typed);
    WriteRecord(RecordBuilder());
    platform::RunResult result =
        Run(std::string("r1o") + typed + "<Enter>", "1996-05-10 09:59:58.00");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(Picture(12, 9, 22, 10), Golden(R"(
    ,  ,   |
           |
)"));
    EXPECT_EQ(MachineClock().substr(0, 19), "1996-05-10 09:59:58");  // not set

    result = Run(std::string("r1o") + typed + "<Enter>100000<Enter>", "1996-05-10 09:59:58.00");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, "Bitte aktuelles Datum eingeben"));
    EXPECT_EQ(MachineClock().substr(0, 19), "1996-05-10 10:00:00");
  }
}

TEST_F(TimeEntryTest, RejectedDatesAreOfferedAgainWithTheValuesTyped) {
  struct Case {
    const char* typed;
    const char* field;
  } cases[] =
      {
          {"29021997", "  29.02.199"},      {"31041996", "  31.04.199"},
          {"15031994", "  15.03.199"},      {"01012090", "  01.01.209"},
          {"<End><BS><BS>", "  10.05.00 "},  // an unreadable year "1  6" shows as 00
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteRecord(RecordBuilder());
    const std::string keys = std::string("r1o100000<Enter>") + c.typed + "<Enter>";
    platform::RunResult result = Run(keys, "1996-05-10 09:59:58.00");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(Picture(12, 12, 22, 12), std::string(c.field) + "\n");
    EXPECT_FALSE(ScreenShows(result, "Wiederholen"));

    // Correcting the rejected entry is accepted.
    result = Run(keys + "<Home>01061996<Enter>o ", "1996-05-10 09:59:58.00");
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(SavedRecord().setMonth, 6);
    EXPECT_EQ(MachineClock().substr(0, 10), "1996-06-01");
  }
}

TEST_F(TimeEntryTest, CancellingTheQuestionChangesNothing) {
  const char* cases[] = {"<Esc>", "a", "<Right><Enter>"};
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 5, 3, 10, 0));
    const std::vector<uint8_t> before = FileBytes();
    platform::RunResult result = Run(std::string("r1") + keys, "1996-05-10 10:00:00.00");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, "Korrektur berechnen lassen"));  // the main menu again
    EXPECT_FALSE(ScreenShows(result, "Zeiteingabe"));
    result = Run(std::string("r1") + keys + "<Esc>", "1996-05-10 10:00:00.00");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(MachineClock().substr(0, 19), "1996-05-10 10:00:00");
  }
}

TEST_F(TimeEntryTest, DeviationLineAndChangeoverNotices) {
  struct Case {
    const char* name;
    const char* clock;
    const char* typed;
    uint8_t summerTime;
    std::string rows;  // rows 7 and 8 of the window
  } cases[] = {
      {"clock slow", "1996-05-10 09:59:56.40", "100000", 1, Golden(R"(
 Die Uhr ging um 3.6 Sekunden nach.|
|
)")},
      {"clock fast", "1996-05-10 10:00:05.00", "100000", 1, Golden(R"(
 Die Uhr ging um 5.0 Sekunden vor.|
|
)")},
      {"October Sunday, not switched", "1996-10-27 11:00:00.00", "100000", 1, Golden(R"(
 Die Uhr ging um 3600.0 Sekunden vor.|
 Winterzeit noch nicht gesetzt!|
)")},
      {"October Sunday, switched", "1996-10-27 11:00:00.00", "100000", 0, Golden(R"(
 Die Uhr ging um 3600.0 Sekunden vor.|
 Ab heute Winterzeit!|
)")},
      {"an hour on a weekday", "1996-10-28 11:00:00.00", "100000", 1, Golden(R"(
 Die Uhr ging um 3600.0 Sekunden vor.|
|
)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 5, 3, 10, 0).SummerTime(c.summerTime));
    const platform::RunResult result = Run(std::string("r1o") + c.typed + "<Enter>", c.clock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(TrimmedPicture(12, 13, 70, 14), c.rows);
  }
}

TEST_F(TimeEntryTest, RepeatingUndoesTheClockOnceThenOnlyOkIsOffered) {
  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 5, 3, 10, 0));
  const std::string measure = "r1o100010<Enter>";
  platform::RunResult result = Run(measure, "1996-05-10 10:00:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(MachineClock().substr(0, 19), "1996-05-10 10:00:10");

  result = Run(measure + "w", "1996-05-10 10:00:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(MachineClock().substr(0, 19), "1996-05-10 10:00:00");  // back by the 10 seconds
  EXPECT_TRUE(ScreenShows(result, "Bitte korrekte aktuelle Zeit eingeben"));

  result = Run(measure + "w100000<Enter>", "1996-05-10 10:00:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(Row(result, 16),
            "              Ok                                                      \u2588\u2588");

  result = Run(measure + "w100005<Enter><Esc> ", "1996-05-10 10:00:00.00");
  EXPECT_EQ(result.exitCode, 0);  // Esc on the second confirmation accepts
  const common::CorrectionRecord saved = SavedRecord();
  EXPECT_EQ(saved.calibrationStage, 1);
  EXPECT_EQ(saved.setSecond, 5);
}

TEST_F(TimeEntryTest, RepeatingFailsWhenTheUndoWouldCrossMidnight) {
  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 5, 3, 10, 0).Drift(0.001));
  const std::vector<uint8_t> before = FileBytes();
  const std::string keys = "r1o235800<Enter><Wait 70000>w";
  platform::RunResult result = Run(keys, "1996-05-10 23:59:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(12, 8, 70, 8), " Fehler. Bitte neu initialisieren!\n");
  EXPECT_TRUE(ScreenShows(result, "Zur\u00fcck mit beliebiger Taste"));
  // Not undone: the machine keeps the entered time's deviation (the run's 70 s wait is virtual).
  EXPECT_EQ(MachineClock().substr(0, 18), "1996-05-10 23:58:0");

  ExpectStageZeroInMemoryOnly(keys, "1996-05-10 23:59:00.00", before);
}

TEST_F(TimeEntryTest, ElapsedMinutesSinceTheSetTime) {
  WriteRecord(RecordBuilder().Stage(1).SetAt(1996, 12, 31, 23, 0));
  platform::RunResult result = Run("r2", "1997-01-01 01:00:30.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(12, 10, 70, 10), " Die letzte Wertsetzung erfolgte vor 120 min.\n");

  // The clock before the set time within the same year ends the program.
  WriteRecord(RecordBuilder().Stage(1).SetAt(1996, 3, 10, 8, 0));
  const std::vector<uint8_t> before = FileBytes();
  result = Run("r2", "1996-03-10 07:00:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_TRUE(ScreenShows(result, " Fehler"));
  result = Run("r2 ", "1996-03-10 07:00:00.00");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_EQ(FileBytes(), before);
}

}  // namespace
}  // namespace calculator_test
