// The manual change of the correction factor and of the start-up delay correction.
#include <gtest/gtest.h>

#include "tests/calculator/scenario.h"

namespace calculator_test {
namespace {

using ManualChangeTest = CalculatorScenario;

constexpr char kClock[] = "1996-05-10 10:00:00.00";

using testing_support::CellAttr;

RecordBuilder Calibrated() {
  return RecordBuilder()
      .Stage(3)
      .SetAt(1996, 5, 3, 10, 0)
      .Drift(0.00142857)
      .Delay(0.5)
      .Count(7)
      .SummerTime(1);
}

TEST_F(ManualChangeTest, FactorScreenAtStageThree) {
  WriteRecord(Calibrated());
  platform::RunResult result = Run("m1<Up><Up><Up>", kClock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(12, 8, 70, 16), Golden(R"(
 Die letzte Wertsetzung erfolgte vor 10080 min.|
|
 Zeitstatus: Sommerzeit|
|
          Um 0.10 sek höher/tiefer mit Cursor ↑↓|
          Annahme mit <Enter>|
|
 Korrekturfaktor ist: 2.057 sek/Tag|
 neuer Korrekturfaktor wird:  2.4 sek/Tag|
)"));
  EXPECT_EQ(CellAttr(21, 12), 0x5E);  // the hints yellow on magenta, from column 10 of the window
  EXPECT_EQ(CellAttr(60, 13), 0x5E);  // 40 cells
  EXPECT_EQ(CellAttr(61, 13), 0x4E);
  EXPECT_EQ(CellAttr(12, 10), 0x4E);  // the status yellow on red
  EXPECT_EQ(CellAttr(42, 16), 0x74);  // the new value red on light grey
}

TEST_F(ManualChangeTest, FactorIsStoredAfterTheTimeEntry) {
  struct Case {
    const char* name;
    common::CorrectionRecord record;
    std::string keys;
    const char* shown;  // the new-value line, or the value line without any arrow
    double stored;
  } cases[] = {
      {"three up from 2.057", Calibrated(), "m1<Up><Up><Up><Enter>o100000<Enter>o ",
       " neuer Korrekturfaktor wird:  2.4 sek/Tag", (0.00142857 * 1440 + 0.3) / 1440},
      {"two down from 0 at stage 0", RecordBuilder(),
       "m1<Down><Down><Enter>o100000<Enter>10051996<Enter>o ",
       " neuer Korrekturfaktor wird:  -0.2 sek/Tag", -0.2 / 1440},
      {"Enter alone keeps it, a click does nothing", Calibrated(),
       "m1<Click><Wait 1><Enter>o100000<Enter>o ", " Korrekturfaktor ist: 2.057 sek/Tag",
       0.00142857},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecord(c.record);
    const std::string beforeEnter = c.keys.substr(0, c.keys.find("<Enter>"));
    platform::RunResult result = Run(beforeEnter, kClock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, c.shown)) << result.screen;
    EXPECT_EQ(ScreenShows(result, "Zeitstatus"), c.record.calibrationStage > 0);
    EXPECT_EQ(ScreenShows(result, "Die letzte Wertsetzung"), c.record.calibrationStage > 0);

    result = Run(c.keys, kClock);
    EXPECT_EQ(result.exitCode, 0);
    const common::CorrectionRecord saved = SavedRecord();
    EXPECT_NEAR(saved.driftFactor, c.stored, 1e-11);
    EXPECT_EQ(saved.calibrationStage, 3);
    EXPECT_EQ(saved.correctionCount, 0);
  }
}

TEST_F(ManualChangeTest, DelayDownNeverGoesNegative) {
  struct Case {
    double delay;
    const char* valueLine;
    const char* shown;
    double stored;
  } cases[] = {
      {0.0, " Verz\u00f6gerungs-Korrekturwert ist: 0.000  sek",
       " neuer Korrekturwert wird:  0.01 sek", 0.01},
      {0.5, " Verz\u00f6gerungs-Korrekturwert ist: 0.500  sek",
       " neuer Korrekturwert wird:  0.49 sek", 0.49},
      {-2.5, " Verz\u00f6gerungs-Korrekturwert ist: -2.500  sek",
       " neuer Korrekturwert wird:  2.51 sek", 2.51},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.valueLine);
    WriteRecord(Calibrated().Delay(c.delay));
    platform::RunResult result = Run("m2<Down>", kClock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(TrimmedPicture(12, 8, 70, 9), Golden(R"(
 Anzahl Korrekturen seit letzter Wertsetzung: 7|
|
)"));
    EXPECT_TRUE(ScreenShows(result, c.valueLine));
    EXPECT_TRUE(ScreenShows(result, c.shown));
    EXPECT_TRUE(ScreenShows(result, "Um 0.01 sek h\u00f6her/tiefer mit Cursor"));

    result = Run("m2<Down><Enter>o100000<Enter>o ", kClock);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NEAR(SavedRecord().delayCorrection, c.stored, 1e-9);
    EXPECT_EQ(SavedRecord().calibrationStage, 3);
    EXPECT_EQ(SavedRecord().correctionCount, 0);
  }
}

TEST_F(ManualChangeTest, HintLinesScrollAwayBeforeTheTimeEntry) {
  WriteRecord(Calibrated());
  const platform::RunResult result = Run("m1<Up><Enter>", kClock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(TrimmedPicture(12, 8, 70, 16), Golden(R"(
 Korrekturfaktor ist: 2.057 sek/Tag|
 neuer Korrekturfaktor wird:  2.2 sek/Tag|
|
|
|
|
|
 Zeiteingabe vornehmen und Einstellungen speichern?|
   Ok      Abbrechen|
)"));
}

TEST_F(ManualChangeTest, EscapeLeavesRecordAndClockAlone) {
  const char* cases[] = {"m1<Up><Esc>", "m2<Down><Esc>", "m<Esc>", "mz", "m1<Up><Enter><Esc>"};
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    WriteRecord(Calibrated());
    const std::vector<uint8_t> before = FileBytes();
    platform::RunResult result = Run(keys, kClock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, "Korrektur berechnen lassen"));  // the main menu
    result = Run(std::string(keys) + "<Esc>", kClock);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(MachineClock().substr(0, 19), "1996-05-10 10:00:00");
  }
}

TEST_F(ManualChangeTest, HelpWindow) {
  WriteRecord(Calibrated());
  const platform::RunResult result = Run("mh", kClock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  // The first line is 61 characters long: its last blank wraps onto the next row.
  EXPECT_EQ(TrimmedPicture(13, 9, 72, 17), Golden(R"(
 Einsehen od. Ändern der Korrekturwerte und des Zeitstatus.|
|
 Zu 1: Korrekturfaktor, als Abweichung der Uhr in sek/Tag.|
 Zu 2: Wenn der PC gestartet wird und Taktwerk in der|
       autoexec aufgerufen wird, kann es die Systemuhr bei|
       vielen Computern nicht sofort setzen, sondern erst|
       mit einer kleinen Verzögerung (ca. 0.5-2 sek.).|
|
  Zurück mit beliebiger Taste|
)"));
}

}  // namespace
}  // namespace calculator_test
