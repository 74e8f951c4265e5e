// The automatic calculation: its menus, the factor and delay steps, warnings and rejections.
#include <gtest/gtest.h>

#include "common/number_text.h"
#include "tests/calculator/scenario.h"

namespace calculator_test {
namespace {

using AutomaticCalculationTest = CalculatorScenario;

TEST_F(AutomaticCalculationTest, MenuByStage) {
  struct Case {
    uint8_t stage;
    std::string menu;  // rows 8 to 13 of the screen
  } cases[] = {
      {0, Golden(R"(
  1. Initialisieren bei Erst-/Neuinstallation|
|
  Hilfe|
  Zurück <Esc>|
|
|
)")},
      {1, Golden(R"(
  2. Berechnen des Korrekturfaktors|
|
  Hilfe|
  Zurück <Esc>|
|
|
)")},
      {3, Golden(R"(
  1. Initialisieren bei Erst-/Neuinstallation|
  2. Berechnen des Korrekturfaktors|
  3. Berechnen der Zeitsetz-Verzögerungskorrektur|
|
  Hilfe|
  Zurück <Esc>|
)")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    WriteRecord(RecordBuilder().Stage(c.stage).SetAt(1996, 5, 3, 10, 0));
    EXPECT_EQ(Run("r", "1996-05-10 10:00:00.00").exitCode, kScriptUsedUp);
    EXPECT_EQ(TrimmedPicture(12, 8, 68, 13), c.menu);
  }
  // At stage 1 the keys of the other steps do nothing; Z goes back.
  WriteRecord(RecordBuilder().Stage(1).SetAt(1996, 5, 3, 10, 0));
  platform::RunResult result = Run("r13", "1996-05-10 10:00:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_TRUE(ScreenShows(result, "2. Berechnen des Korrekturfaktors"));
  EXPECT_FALSE(ScreenShows(result, "Reset:"));
  result = Run("rz", "1996-05-10 10:00:00.00");
  EXPECT_TRUE(ScreenShows(result, "Korrektur berechnen lassen"));
}

TEST_F(AutomaticCalculationTest, InitialisingAtStageThreeResetsTheValues) {
  WriteRecord(RecordBuilder()
                  .Stage(3)
                  .SetAt(1996, 5, 3, 10, 0)
                  .Drift(0.001)
                  .Delay(1.5)
                  .Count(7)
                  .SummerTime(1));
  platform::RunResult result = Run("r1o100000<Enter>o", "1996-05-10 09:59:50.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(12, 8, 70, 10), Golden(R"(
 Nach etwa einer Woche wird Justakt automatisch wieder|
 aufgerufen, um den Korrekturfaktor zu berechnen.|
|
)"));
  // The values start anew; the date is not asked for, so summer time stays.
  const common::CorrectionRecord expected =
      RecordBuilder().Stage(1).SetAt(1996, 5, 10, 10, 0).SummerTime(1);
  EXPECT_EQ(SavedRecord(), expected);
}

TEST_F(AutomaticCalculationTest, FactorStepAddsAWeeksDeviationToTheFactorInUse) {
  // 10080 minutes after the setting the clock is 14.4 seconds slow (less the few milliseconds
  // that the headless clock moves while the keys are read): 0.00142857 s a minute more.
  struct Case {
    uint8_t stage;
    double before;  // seconds per minute
    double expected;
    const char* shown;  // seconds per day
  } cases[] = {
      {1, 0, 0.00142857, "2.05"},      // the first measurement
      {3, 0.001, 0.00242857, "3.49"},  // a refinement: the clock already ran with 1.44 s a day
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    const RecordBuilder record =
        RecordBuilder().Stage(c.stage).SetAt(1996, 5, 3, 14, 4).Drift(c.before);
    WriteRecord(record);
    const platform::RunResult result = Run("r2o140500<Enter>o", "1996-05-10 14:04:45.60");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);  // at the final prompt, after saving
    const common::CorrectionRecord saved = SavedRecord();
    EXPECT_NEAR(saved.driftFactor, c.expected, 0.1 / 10080);
    EXPECT_EQ(saved.calibrationStage, 2);
    EXPECT_EQ(saved.correctionCount, 0);
    EXPECT_EQ(TrimmedPicture(12, 8, 70, 8),
              " Neuer Korrekturfaktor ist: " +
                  common::FixedDecimalsText(saved.driftFactor * 1440, 3) + " (sek/Tag)\n");
    EXPECT_EQ(TrimmedPicture(12, 9, 70, 12), Golden(R"(
|
|
 Nach 10 Korrekturen wird Justakt automatisch wieder|
 aufgerufen, um den zweiten Korrekturwert zu berechnen.|
)"));
    EXPECT_EQ(TrimmedPicture(12, 8, 70, 8).substr(0, 32),
              std::string(" Neuer Korrekturfaktor ist: ") + c.shown);
    WriteRecord(record);
    EXPECT_EQ(Run("r2o140500<Enter>o ", "1996-05-10 14:04:45.60").exitCode, 0);
  }
}

TEST_F(AutomaticCalculationTest, ShortIntervalsWarnAndNoIntervalStops) {
  struct Case {
    const char* clock;
    bool warned;
    bool stopped;
  } cases[] = {
      {"1996-05-10 16:39:00.00", true, false},  // 999 minutes
      {"1996-05-10 16:40:00.00", false, false},
      {"1996-05-10 00:00:30.00", false, true},  // 0 minutes
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    WriteRecord(RecordBuilder().Stage(1).SetAt(1996, 5, 10, 0, 0));
    const platform::RunResult result = Run("r2", c.clock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(ScreenShows(result, " Die Berechnung wird bei so kurzem Aufrufintervall"), c.warned);
    EXPECT_EQ(ScreenShows(result, " (<1Tag)  sehr ungenau sein!"), c.warned);
    EXPECT_EQ(ScreenShows(result, " Differenz muss >0 sein!"), c.stopped);
    EXPECT_EQ(ScreenShows(result, "Zur\u00fcck mit beliebiger Taste"), c.stopped);
    EXPECT_EQ(ScreenShows(result, "Zeiteingabe vornehmen"), !c.stopped);
  }
}

TEST_F(AutomaticCalculationTest, UnusualFactorIsKeptAndUnrealisticOneRejected) {
  struct Case {
    const char* typed;  // the true time, 1000 minutes after the setting
    bool rejected;
  } cases[] = {
      {"164050", false},  // about 0.05 s per minute: unusual
      {"164150", true},   // about 0.11 s per minute
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    WriteRecord(RecordBuilder().Stage(1).SetAt(1996, 5, 10, 0, 0));
    const std::vector<uint8_t> before = FileBytes();
    const std::string keys = std::string("r2o") + c.typed + "<Enter>o";
    platform::RunResult result = Run(keys, "1996-05-10 16:40:00.00");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(ScreenShows(result, " Ungew\u00f6hnlicher Wert!"), !c.rejected);
    EXPECT_EQ(ScreenShows(result, " Unrealistischer Wert!"), c.rejected);
    EXPECT_EQ(ScreenShows(result, " Bitte neu initialisieren oder den Wert manuell eingeben."),
              c.rejected);
    if (!c.rejected) {
      EXPECT_EQ(SavedRecord().calibrationStage, 2);
      continue;
    }
    ExpectStageZeroInMemoryOnly(keys, "1996-05-10 16:40:00.00", before);
  }
}

TEST_F(AutomaticCalculationTest, ARejectedRecordIsSavedWhenALaterStepCompletes) {
  WriteRecord(RecordBuilder().Stage(1).SetAt(1996, 5, 10, 0, 0));
  const platform::RunResult result =
      Run("r2o164150<Enter>o r1o164200<Enter>10051996<Enter>o ", "1996-05-10 16:40:00.00");
  EXPECT_EQ(result.exitCode, 0);
  const common::CorrectionRecord saved = SavedRecord();
  EXPECT_EQ(saved.calibrationStage, 1);  // initialised anew, with the date asked for
  EXPECT_EQ(saved.driftFactor, 0);
  EXPECT_EQ(saved.setMinute, 42);
}

TEST_F(AutomaticCalculationTest, DelayStepByTheNumberOfCorrections) {
  struct Case {
    uint16_t count;
    bool warned;
    bool stopped;
  } cases[] = {{0, false, true}, {4, true, false}, {5, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("count " + std::to_string(c.count));
    WriteRecord(RecordBuilder().Stage(2).SetAt(1996, 5, 3, 10, 0).Count(c.count));
    const platform::RunResult result = Run("r3", "1996-05-10 10:00:00.00");
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(
        ScreenShows(result, " Anzahl Taktwerk-Korrekturen seither: " + std::to_string(c.count)));
    EXPECT_EQ(ScreenShows(result, " Die Berechnung kann bei so kurzem Aufrufintervall"), c.warned);
    EXPECT_EQ(ScreenShows(result, " (<5 Neustarts bzw. Korrekturen) ungenau sein!"), c.warned);
    EXPECT_EQ(ScreenShows(result, " Taktwerk muss mindestens einmal die Uhr korrigiert haben!"),
              c.stopped);
    EXPECT_EQ(ScreenShows(result, "Zeiteingabe vornehmen"), !c.stopped);
  }
}

TEST_F(AutomaticCalculationTest, DelayCorrectionAddsTheDeviationPerCorrection) {
  struct Case {
    const char* clock;  // the true time entered is 10:00:00
    double before;
    double expected;
    const char* verdict;  // nullptr: no verdict line
  } cases[] = {
      {"1996-05-10 09:59:57.50", 0.5, 0.75, nullptr},  // 2.5 s slow after 10 steps
      {"1996-05-10 09:59:50.00", 5.0, 6.0, nullptr},   // exactly 6 passes
      {"1996-05-10 09:59:45.00", 5.0, 6.5, " Ungew\u00f6hnlicher Wert!"},
      {"1996-05-10 09:59:10.00", 7.5, 12.5, " Unrealistischer Wert!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    WriteRecord(RecordBuilder().Stage(2).SetAt(1996, 5, 3, 10, 0).Count(10).Delay(c.before));
    platform::RunResult result = Run("r3o100000<Enter>o", c.clock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    const std::string valueLine = TrimmedPicture(12, 8, 70, 8);
    EXPECT_EQ(valueLine.rfind(" Neue Korrektur der Zeitsetz-Verz\u00f6gerung ist: ", 0), 0u);
    EXPECT_EQ(TrimmedPicture(12, 10, 70, 10), c.verdict ? std::string(c.verdict) + "\n" : "\n");
    if (c.verdict && std::string(c.verdict) == " Unrealistischer Wert!") continue;
    const common::CorrectionRecord saved = SavedRecord();
    EXPECT_NEAR(saved.delayCorrection, c.expected, 0.01);
    EXPECT_EQ(valueLine, " Neue Korrektur der Zeitsetz-Verz\u00f6gerung ist: " +
                             common::FixedDecimalsText(saved.delayCorrection, 3) + " sek\n");
    EXPECT_EQ(saved.calibrationStage, 3);
    EXPECT_EQ(saved.correctionCount, 0);
  }
}

TEST_F(AutomaticCalculationTest, HelpWindow) {
  WriteRecord(RecordBuilder());
  const platform::RunResult result = Run("rh", "1996-05-10 10:00:00.00");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(13, 9, 72, 17), Golden(R"(
 (1) Bei der Erst- oder Neuinstallation muss der Korrektur-|
 faktor hier initialisiert werden. (2) Nach ein paar Tagen|
 kann dann der Korrekturfaktor mit Aufruf dieses Programmes|
 berechnet werden. (3) Nach einigen Neustarts kann danach|
 die Korrektur der Zeitsetzverzögerung ermittelt werden.|
 Ebenso können später die Werte nochmals genauer angepasst|
 werden. Dabei ist zu beachten, dass gleichzeitig immer nur|
 einer der Werte berechnet werden kann.|
  Zurück mit beliebiger Taste|
)"));
}

}  // namespace
}  // namespace calculator_test
