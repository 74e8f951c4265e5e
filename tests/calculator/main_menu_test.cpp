// Start, title screen, main menu, help screen, leaving and saving.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "calculator/calculator.h"
#include "tests/calculator/scenario.h"

namespace calculator_test {
namespace {

using MainMenuTest = CalculatorScenario;

constexpr char kClock[] = "1996-05-10 10:00:00.00";

using testing_support::CellAttr;

TEST_F(MainMenuTest, TitleShowsTheSetDateOnlyOnceCalibrationHasBegun) {
  struct Case {
    uint8_t stage;
    const char* clockRow;
  } cases[] = {
      {0, " Akt. Uhr:  10.05.1996  10:00:00"},
      {3, " Akt. Uhr:  10.05.1996  10:00:00           Werte zuletzt gesetzt am: 05.03.1996"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    WriteRecord(RecordBuilder().Stage(c.stage).SetAt(1996, 3, 5, 8, 30));
    const platform::RunResult result = Run("", kClock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(Row(result, 2), "         Setzen der Korrekturwerte f\u00fcr Taktwerk");
    std::string doubleLine;
    for (int i = 0; i < 80; ++i) doubleLine += "\u2550";
    EXPECT_EQ(Row(result, 3), doubleLine);
    EXPECT_EQ(Row(result, 22), c.clockRow);
    EXPECT_EQ(CellAttr(10, 2), 0x1F);  // white on blue
    EXPECT_EQ(CellAttr(1, 3), 0x17);   // the double line light grey
    EXPECT_EQ(CellAttr(80, 21), 0x17);
    EXPECT_EQ(CellAttr(1, 23), 0x18);  // the lower rule dark grey
    EXPECT_EQ(Picture(1, 21, 3, 23), Golden(R"(
───|
 Ak|
───|
)"));
  }
}

TEST_F(MainMenuTest, MenuHasThreeItemsWhileCalibrating) {
  const std::string four = Golden(R"(
            Korrektur berechnen lassen                              |
            Korrektur manuell verändern                             |
                                                                    |
            Hilfe                                                   |
            Programm beenden <Esc>                                  |
)");
  const std::string three = Golden(R"(
            Korrektur berechnen lassen                              |
                                                                    |
            Hilfe                                                   |
            Programm beenden <Esc>                                  |
                                                                    |
)");
  struct Case {
    uint8_t stage;
    std::string menu;
  } cases[] = {{0, four}, {1, three}, {2, three}, {3, four}};
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    WriteRecord(RecordBuilder().Stage(c.stage).SetAt(1996, 3, 5, 8, 30));
    EXPECT_EQ(Run("", kClock).exitCode, kScriptUsedUp);
    EXPECT_EQ(Picture(1, 7, 68, 11), c.menu);
    EXPECT_EQ(CellAttr(12, 7) >> 4, 7);  // the first item is selected (light grey bar)
    EXPECT_EQ(CellAttr(12, 8) >> 4, 3);
    EXPECT_EQ(CellAttr(25, 7) & 15, 5);  // its hotkey letter r in magenta
  }
}

TEST_F(MainMenuTest, LeavingTheMenuEndsWithOneAndLeavesTheFileAsItWas) {
  struct Case {
    uint8_t stage;
    const char* keys;
  } cases[] = {{0, "<Esc>"}, {3, "b"}, {1, "B"}, {2, "<Down><Down><Enter>"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteRecord(RecordBuilder().Stage(c.stage).SetAt(1996, 3, 5, 8, 30).Drift(0.001));
    const std::vector<uint8_t> before = FileBytes();
    platform::RunOptions options = machine_.Options(kProgram, c.keys, kClock);
    options.videoMode = 7;
    const platform::RunResult result = platform::RunInProcess(options, calculator::CalculatorMain);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(FileBytes(), before);
    EXPECT_EQ(platform::GetVideoMode(), 7);  // the start-up mode again
  }
}

TEST_F(MainMenuTest, HotkeysOfTheOperations) {
  struct Case {
    uint8_t stage;
    const char* keys;
    const char* shown;  // what the screen then shows
  } cases[] = {
      {0, "r", "1. Initialisieren bei Erst-/Neuinstallation"},
      {3, "R", "2. Berechnen des Korrekturfaktors"},
      {3, "m", "1. Korrekturfaktor ver\u00e4ndern"},
      {0, "M", "2. Korrektur der Zeitsetzungs-Verz\u00f6gerung ver\u00e4ndern"},
      {1, "m", "Korrektur berechnen lassen"},  // no manual change while calibrating
      {2, "x", "Korrektur berechnen lassen"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stage) + " " + c.keys);
    WriteRecord(RecordBuilder().Stage(c.stage).SetAt(1996, 3, 5, 8, 30));
    const platform::RunResult result = Run(c.keys, kClock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, c.shown)) << result.screen;
  }
}

// Mouse items are followed by <Wait 1>: after mouse activity the menu looks for a key once more,
// and that look takes the next script item, before the menu places the mouse anew.
TEST_F(MainMenuTest, MouseMovesTheSelectionAndAClickChooses) {
  struct Case {
    const char* keys;
    const char* shown;
  } cases[] = {
      {"<Mouse 0 16><Click><Wait 1>", "1. Korrekturfaktor ver\u00e4ndern"},  // item 2
      {"<Mouse 0 8><Wait 1><Mouse 0 8><Click><Wait 1>",
       "1. Korrekturfaktor ver\u00e4ndern"},  // movements add up
      {"<Mouse 0 16><Wait 1><Mouse 0 16><Click><Wait 1>", "Bitte liesmich.txt lesen!"},
      {"<Mouse 0 16><Wait 1><Mouse 0 -16><Click><Wait 1>",
       "1. Initialisieren bei Erst-/Neuinstallation"},
      {"<Mouse 60 0><Click><Wait 1>",
       "1. Initialisieren bei Erst-/Neuinstallation"},  // sideways: nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    WriteRecord(RecordBuilder());
    const platform::RunResult result = Run(c.keys, kClock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, c.shown)) << result.screen;
  }
}

TEST_F(MainMenuTest, HelpScreenThenTheMenuAgainFromItsFirstItem) {
  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
  platform::RunResult result = Run("<Down><Down>h", kClock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(Picture(13, 8, 72, 18), Golden(R"(
                                                            |
 Bitte liesmich.txt lesen!                                  |
                                                            |
 "Berechnen lassen" : setzt die Korrekturwerte automatisch. |
 "Manuell verändern": Überprüfen und manuelles Setzen der   |
                      Werte. Nur bei Erstinstallation oder  |
                      nach Abschluss der automatischen Be-  |
                      rechnung.                             |
                                                            |
  Zurück mit beliebiger Taste                               |
 V 3.0                                                      |
)"));
  EXPECT_EQ(CellAttr(14, 18), 0x2A);  // light green on green
  EXPECT_EQ(CellAttr(14, 17), 0x78);  // the prompt dark grey on light grey

  result = Run("<Down><Down>h ", kClock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_FALSE(ScreenShows(result, "liesmich"));
  EXPECT_EQ(Row(result, 7),
            "            Korrektur berechnen lassen                              \u2588\u2588");
  EXPECT_EQ(CellAttr(12, 7) >> 4, 7);
}

TEST_F(MainMenuTest, DataFileFailuresStopWithTheCalculatorsMessages) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    bool readOnly;
    const char* message;
  } cases[] = {
      {"missing", {}, false, "taktwerk.dat nicht gefunden. Installt ausf\u00fchren!"},
      {"27 bytes", std::vector<uint8_t>(27, 0), false, "Datendatei taktwerk.dat defekt"},
      {"stage 4",
       testing_support::RecordFileBytes(RecordBuilder().Stage(4).SetAt(1996, 3, 5, 8, 30)), false,
       "Datendatei taktwerk.dat defekt"},
      {"write-protected", std::vector<uint8_t>(28, 0), true,
       "Kann taktwerk.dat nicht \u00f6ffnen. Wird ev. bereits bearbeitet."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TestMachine machine;
    machine.MakeDir("TAKTWERK");
    if (!c.bytes.empty()) machine.WriteFile(kDataFile, c.bytes);
    if (c.readOnly) chmod(machine.HostPath(kDataFile).c_str(), S_IRUSR);
    platform::RunResult result =
        platform::RunInProcess(machine.Options(kProgram, "", kClock), calculator::CalculatorMain);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);  // waiting for a key under the message
    EXPECT_EQ(Row(result, 1), c.message);
    EXPECT_EQ(Row(result, 22), "");  // no clock line while opening
    result = platform::RunInProcess(machine.Options(kProgram, "<Click><Wait 1>", kClock),
                                    calculator::CalculatorMain);
    EXPECT_EQ(result.exitCode, 1);
  }
}

TEST_F(MainMenuTest, ACompletedOperationIsSavedAfterTheFinalPrompt) {
  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
  platform::RunResult result = Run("r1o100000<Enter>o", kClock);
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(Row(result, 16),
            "             Programm beenden mit beliebiger Taste                    \u2588\u2588");
  EXPECT_EQ(CellAttr(14, 16) >> 4, 5);           // on magenta
  EXPECT_EQ(SavedRecord().calibrationStage, 1);  // saved before the prompt

  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
  result = Run("r1o100000<Enter>o<Click><Wait 1>", kClock);
  EXPECT_EQ(result.exitCode, 0);
  const common::CorrectionRecord saved = SavedRecord();
  EXPECT_EQ(saved.calibrationStage, 1);
  EXPECT_EQ(saved.setDay, 10);
  EXPECT_EQ(saved.setHour, 10);
  // The stamp is the time of saving (two-second steps).
  platform::Date date;
  platform::Time time;
  platform::UnpackStamp(FileStamp(), date, time);
  EXPECT_EQ(platform::FormatClockText(date, time), "1996-05-10 10:00:00.00");
}

TEST_F(MainMenuTest, AFailedSaveEndsWithTheErrorNumberAndKeepsTheOldRecord) {
  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
  const std::vector<uint8_t> before = FileBytes();
  const platform::RunResult result = RunWithReadOnlyAtSave("r1o100000<Enter>o ", kClock);
  EXPECT_EQ(result.exitCode, 5);  // access denied on reopening
  EXPECT_EQ(FileBytes(), before);
}

TEST_F(MainMenuTest, AFullDriveStillSavesBecauseTheRecordIsRewrittenInPlace) {
  WriteRecord(RecordBuilder().Stage(3).SetAt(1996, 3, 5, 8, 30));
  platform::SetDriveCapacity(machine_.dir(), 'C', 1);  // nothing free at all
  const platform::RunResult result = Run("r1o100000<Enter>o ", kClock);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(FileBytes().size(), 28u);
  EXPECT_EQ(SavedRecord().calibrationStage, 1);
}

}  // namespace
}  // namespace calculator_test
