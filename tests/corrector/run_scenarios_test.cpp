#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/real48.h"
#include "corrector/correction_run.h"
#include "platform/services.h"
#include "tests/corrector/corrector_fixture.h"

namespace corrector_testing {
namespace {

using common::CorrectionRecord;
using platform::RunResult;
using testing_support::AsStored;
using testing_support::RecordBuilder;

// The record of these runs: set on 1 March 1996 at 08:00, three steps since.
RecordBuilder Stage(uint8_t stage, double driftFactor = 0, double delayCorrection = 0) {
  return RecordBuilder()
      .Stage(stage)
      .SetAt(1996, 3, 1, 8, 0)
      .Count(3)
      .Drift(driftFactor)
      .Delay(delayCorrection);
}

// 1447 minutes with 14 s of drift and 0.4 s of delay: the clock goes forward by 14.4 s.
class StepRun : public CorrectorRun {
 protected:
  void SetUp() override { WriteRecord(Stage(3, 14.0 / 1447, 0.4), "1996-03-05 07:45:00"); }
  static constexpr char kNow[] = "1996-03-06 07:52:10";
};

TEST_F(StepRun, StartScreenWithBothPanelsAndTheLinesOfAStep) {
  const RunResult result = Run({}, kNow);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TrimmedPicture(1, 1, 80, 12), Golden(R"(
 ┌───────────────────────────────────────────┐  ┌─────────────────────────────┐|
 │                   (T.M.J)     (H: M: S)   │  │                             │|
 │                                           │  │                             │|
 │ letzte Korrektur: 5.3.1996    07:45       │  │     ───────────────────     │|
 │ momentane Uhr:    6.3.1996    07:52:10    │  │       T A K T W E R K       │|
 │                                           │  │                             │|
 │ Differenz (min):  1447                    │  │                             │|
 │ Korrektur (sek):  14                      │  │                             │|
 │                                           │  │                             │|
 │ neue Uhr gesetzt: 6.3.1996    07:52:24.40 │  │                             │|
 │                                           │  │                             │|
 └───────────────────────────────────────────┘  └─────────────────────────────┘|
)"));
  EXPECT_EQ(TrimmedPicture(1, 13, 80, 25), std::string(13, '\n'));
  EXPECT_EQ(ToneText(result.tones), "on 1000, wait 15, off, wait 1000");
}

TEST_F(StepRun, PanelColoursGiveTheSunkenLook) {
  Run({}, kNow);
  const struct {
    const char* name;
    uint8_t column, row, attr;
  } cells[] = {
      {"left panel, top-left corner: black", 2, 1, 0x10},
      {"left panel, top rule: black", 10, 1, 0x10},
      {"left panel, left side: black", 2, 6, 0x10},
      {"left panel, bottom-left corner: black", 2, 12, 0x10},
      {"left panel, top-right corner: light blue", 46, 1, 0x19},
      {"left panel, right side: light blue", 46, 6, 0x19},
      {"left panel, bottom rule: light blue", 20, 12, 0x19},
      {"left panel, text: yellow", 4, 4, 0x1E},
      {"right panel, banner rule: dark grey", 55, 4, 0x18},
      {"right panel, title: light grey", 57, 5, 0x17},
      {"right panel, bottom-right corner: light blue", 79, 12, 0x19},
      {"outside the frame: blue, grey from the clear", 47, 5, 0x17},
  };
  for (const auto& cell : cells) {
    SCOPED_TRACE(cell.name);
    EXPECT_EQ(platform::ScreenCell(cell.column, cell.row).attr, cell.attr);
  }
}

TEST_F(StepRun, CountsTheStepAndRestampsTheFileWithTheCorrectedTime) {
  Run({}, kNow);
  EXPECT_EQ(ReadRecord(), AsStored(Stage(3, 14.0 / 1447, 0.4).Count(4)));
  // 07:52:24.4 and a few ms, in two-second steps
  EXPECT_EQ(DataFileStamp(), "1996-03-06 07:52:24");
  platform::Date date = platform::GetSystemDate();
  platform::Time time = platform::GetSystemTime();
  EXPECT_EQ(platform::FormatClockText(date, time).substr(0, 19), "1996-03-06 07:52:25");
}

TEST_F(StepRun, QuietModeShowsOnlyTheBanner) {
  const RunResult result = Run({"/oa"}, kNow);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.screen, Golden(R"(
|
    ───────────────────|
      T A K T W E R K|
)") + std::string(22, '\n'));
  EXPECT_EQ(ToneText(result.tones), "on 1000, wait 15, off");  // no wait at the end
  EXPECT_EQ(ReadRecord().correctionCount, 4);
  EXPECT_EQ(DataFileStamp(), "1996-03-06 07:52:24");
}

TEST_F(StepRun, DisplayWaitFromTheOption) {
  const struct {
    const char* option;
    const char* tones;
  } cases[] = {
      {"/W=0", "on 1000, wait 15, off"},
      {"/W=15", "on 1000, wait 15, off, wait 15000"},
      {"/w=$a", "on 1000, wait 15, off, wait 10000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.option);
    WriteRecord(Stage(3, 14.0 / 1447, 0.4), "1996-03-05 07:45:00");
    const RunResult result = Run({c.option}, kNow);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(ToneText(result.tones), c.tones);
  }
}

TEST_F(StepRun, FortyColumnModeHasNoPanels) {
  const RunResult result = Run({}, kNow, {}, 1);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TrimmedPicture(1, 1, 40, 16), Golden(R"(
|
    ───────────────────|
      T A K T W E R K|
|
|
|
                  (T.M.J)     (H: M: S)|
|
letzte Korrektur: 5.3.1996    07:45|
momentane Uhr:    6.3.1996    07:52:10|
|
Differenz (min):  1447|
Korrektur (sek):  14|
|
neue Uhr gesetzt: 6.3.1996    07:52:24.4|
0|
)"));
  EXPECT_EQ(platform::GetVideoMode(), 1);
}

TEST_F(StepRun, AGraphicsModeBecomesColourText) {
  Run({}, kNow, {}, 18);
  EXPECT_EQ(platform::GetVideoMode(), 3);
  EXPECT_EQ(TrimmedPicture(51, 5, 78, 5), "      T A K T W E R K\n");
}

TEST_F(CorrectorRun, WithoutAStepTheLinesStopAtTheCorrection) {
  // 0.9 s of drift and a large delay correction: no step, nothing written.
  WriteRecord(Stage(3, 0.9 / 60, 25), "1996-03-06 06:52:00");
  const RunResult result = Run({}, "1996-03-06 07:52:10");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 11), Golden(R"(
                  (T.M.J)     (H: M: S)|
|
letzte Korrektur: 6.3.1996    06:52|
momentane Uhr:    6.3.1996    07:52:10|
|
Differenz (min):  60|
Korrektur (sek):  1|
|
|
|
)"));
  EXPECT_EQ(ToneText(result.tones), "wait 1000");
  EXPECT_EQ(ReadRecord().correctionCount, 3);
  EXPECT_EQ(DataFileStamp(), "1996-03-06 06:52:00");
}

TEST_F(CorrectorRun, DriftShownRoundedHalfAwayFromZero) {
  const struct {
    double driftPerMinute;
    const char* line;
  } cases[] = {
      {-2.5 / 64, "Korrektur (sek):  -3"},
      {2.5 / 64, "Korrektur (sek):  3"},
      {-0.4 / 64, "Korrektur (sek):  0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    WriteRecord(Stage(3, c.driftPerMinute, 0), "1996-03-06 06:48:00");  // 64 minutes
    Run({}, "1996-03-06 07:52:10");
    EXPECT_EQ(TrimmedPicture(4, 8, 45, 8), std::string(c.line) + "\n");
  }
}

TEST_F(CorrectorRun, SummerTimeOnTheLastSundayOfMarch) {
  // Stage 1: no drift, so only the switch moves the clock.
  WriteRecord(Stage(1).SetAt(1996, 3, 28, 8, 0), "1996-03-30 08:00:00");
  const RunResult result = Run({}, "1996-03-31 08:00:00");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TrimmedPicture(4, 7, 45, 11), Golden(R"(
Differenz (min):  1440|
Korrektur (sek):  0|
Sommerzeit eingestellt: +1 H|
|
neue Uhr gesetzt: 31.3.1996   09:00:00.14|
)"));                                                // the tones took 140 ms
  EXPECT_EQ(platform::ScreenCell(4, 9).attr, 0x1F);  // white on blue
  EXPECT_EQ(platform::ScreenCell(4, 11).attr, 0x1E);
  EXPECT_EQ(ToneText(result.tones),
            "on 600, wait 50, on 400, wait 90, off, on 1000, wait 15, off, wait 1000");
  const CorrectionRecord after = ReadRecord();
  EXPECT_EQ(after.summerTime, 1);
  EXPECT_EQ(after.correctionCount, 4);
  EXPECT_EQ(DataFileStamp(), "1996-03-31 09:00:00");
}

TEST_F(CorrectorRun, SummerAndWinterMessagesAlsoUnderQuietMode) {
  const struct {
    const char* name;
    const char* stamp;
    const char* now;
    uint8_t summerTime;
    const char* message;
    uint8_t summerTimeAfter;
  } cases[] = {
      {"summer", "1996-03-30 08:00:00", "1996-03-31 08:00:00", 0, "Sommerzeit eingestellt: +1 H",
       1},
      {"winter", "1996-10-26 08:00:00", "1996-10-27 08:00:00", 1, "Winterzeit eingestellt: -1 H",
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecord(Stage(3).SummerTime(c.summerTime), c.stamp);
    const RunResult result = Run({"/OA"}, c.now);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(TrimmedPicture(1, 6, 80, 6), std::string(c.message) + "\n");
    EXPECT_EQ(platform::ScreenCell(1, 6).attr, 0x0F);
    EXPECT_EQ(ToneText(result.tones),
              "on 600, wait 50, on 400, wait 90, off, on 1000, wait 15, off");
    EXPECT_EQ(ReadRecord().summerTime, c.summerTimeAfter);
  }
}

// The switch back early on the changeover Sunday lands on the Saturday, which counts as summer
// time; the starts after it keep winter time.
TEST_F(CorrectorRun, TheAutumnSwitchBackIsNotUndoneByTheNextStarts) {
  const struct {
    const char* name;
    const char* first;  // the start that switches back
    const char* landed;
    std::vector<const char*> later;
  } cases[] = {
      {"October 1996",
       "1996-10-27 00:30:00",
       "26.10.1996  23:30:00",
       {"1996-10-26 23:35:00", "1996-10-26 23:59:30", "1996-10-27 00:10:00",
        "1996-10-27 01:30:00"}},
      {"September 1995",
       "1995-09-24 00:05:00",
       "23.9.1995   23:05:00",
       {"1995-09-23 23:10:00", "1995-09-24 00:00:00"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CorrectionRecord record = Stage(3);
    record.summerTime = 1;
    WriteRecord(record, "1995-09-01 08:00:00");
    const RunResult switched = Run({}, c.first);
    ASSERT_EQ(ReadRecord().summerTime, 0);
    EXPECT_NE(switched.screen.find(std::string("neue Uhr gesetzt: ") + c.landed), std::string::npos)
        << switched.screen;
    for (const char* start : c.later) {
      SCOPED_TRACE(start);
      const RunResult result = Run({}, start);
      EXPECT_EQ(result.exitCode, 0);
      EXPECT_EQ(result.screen.find("eingestellt"), std::string::npos) << result.screen;
      EXPECT_EQ(ReadRecord().summerTime, 0);
      EXPECT_EQ(ReadRecord().correctionCount, 4);
    }
  }
}

TEST_F(CorrectorRun, AStepReachedJustBeforeMidnightLandsOnTheNewDay) {
  WriteRecord(Stage(3, 14.0 / 1447, 0), "1996-03-05 23:52:00");
  Run({}, "1996-03-06 23:59:58.30");
  EXPECT_EQ(TrimmedPicture(4, 10, 45, 10), "neue Uhr gesetzt: 7.3.1996    00:00:14.00\n");
  EXPECT_EQ(DataFileStamp(), "1996-03-07 00:00:14");
}

TEST_F(CorrectorRun, AClockBeforeTheLastCorrectionStops) {
  WriteRecord(Stage(3, 0.01, 0), "1996-05-10 15:00:00");
  const std::vector<uint8_t> before = machine.ReadFile(kDataFile);

  // Without a key the stop waits: the message is on the screen.
  RunResult result = Run({}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_EQ(TrimmedPicture(4, 5, 45, 7), Golden(R"(
momentane Uhr:    10.5.1996   14:05:00|
|
Fehler!|
)"));

  // A key ends it; the key stays in the buffer and the start mode clears the screen.
  result = Run({}, "1996-05-10 14:05:00", "x");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'x');
  EXPECT_EQ(result.screen, std::string(25, '\n'));
  EXPECT_EQ(machine.ReadFile(kDataFile), before);
  EXPECT_EQ(DataFileStamp(), "1996-05-10 15:00:00");
}

TEST_F(CorrectorRun, DataFileFaults) {
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;  // empty: no file
    std::string message;         // from row 2 of the panel on
  } cases[] = {
      {"missing", {}, Golden(R"(
Taktwerk.dat nicht gefunden.|
Installt ausführen!|
)")},
      {"short", std::vector<uint8_t>(27, 0), Golden(R"(
Taktwerk.dat defekt|
)")},
      {"stage 4", testing_support::RecordFileBytes(Stage(4)), Golden(R"(
Taktwerk.dat defekt|
)")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (machine.Exists(kDataFile)) std::remove(machine.HostPath(kDataFile).c_str());
    if (!c.bytes.empty()) machine.WriteFile(kDataFile, c.bytes);
    const RunResult result = Run({}, "1996-05-10 14:05:00");
    EXPECT_EQ(result.exitCode, 124);
    const std::string& message = c.message;
    const int rows = static_cast<int>(std::count(message.begin(), message.end(), '\n'));
    EXPECT_EQ(TrimmedPicture(4, 2, 45, 1 + rows), message);
  }
}

TEST_F(CorrectorRun, AWriteProtectedDataFileCannotBeOpened) {
  WriteRecord(Stage(3), "1996-05-10 12:00:00");
  chmod(machine.HostPath(kDataFile).c_str(), 0444);
  const RunResult result = Run({}, "1996-05-10 14:05:00", "x");
  EXPECT_EQ(result.exitCode, 1);
  Run({}, "1996-05-10 14:05:00");  // waits with the message shown
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 2), "Kann taktwerk.dat nicht öffnen\n");
}

TEST_F(CorrectorRun, UsageOpensNothing) {
  WriteRecord(Stage(3, 0.01, 0), "1996-05-08 14:05:00");
  const std::vector<uint8_t> before = machine.ReadFile(kDataFile);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"/W=16"}, {"/OA", "/W=5"}, {"X/W=5"}}) {
    SCOPED_TRACE(args[0]);
    RunResult result = Run(args, "1996-05-10 14:05:00");
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(result.screen, Golden(R"(
|
Programm zur Korrektur von Gangungenauigkeiten der Systemuhr BEIM AUFSTARTEN.|
Zuerst Justakt.exe aufrufen!|
|
TAKTWERK [/OA | /W=<sec>]|
|
/OA       Unterdrückung der Anzeige|
/W=<sec>  Wartezeit f. Anzeige (0-15 Sek.)|
|
    ───────────────────|
      T A K T W E R K|
)") + std::string(14, '\n'));
    EXPECT_TRUE(result.tones.empty());
    result = Run(args, "1996-05-10 14:05:00", "x");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(platform::KeyPressed());
  }
  EXPECT_EQ(machine.ReadFile(kDataFile), before);
  EXPECT_EQ(DataFileStamp(), "1996-05-08 14:05:00");
}

TEST_F(CorrectorRun, UsageNeedsNoDataFile) {
  const RunResult result = Run({"/OAX"}, "1996-05-10 14:05:00", "x");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_FALSE(machine.Exists(kDataFile));
}

TEST_F(CorrectorRun, BadRecordsNeverCrash) {
  const struct {
    const char* name;
    CorrectionRecord record;
    const char* stamp;
    std::vector<int> exitCodes;
  } cases[] = {
      {"enormous drift factor",
       Stage(3, common::DecodeReal48({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F})),
       "1996-05-08 14:05:00",
       {0}},
      {"enormous negative drift factor",
       Stage(3, common::DecodeReal48({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})),
       "1996-01-01 00:00:00",
       {0}},
      {"tiny drift factor",
       Stage(3, common::DecodeReal48({0x01, 0, 0, 0, 0, 0})),
       "1996-05-08 14:05:00",
       {0}},
      {"enormous delay correction", Stage(3, 0, 1e38), "1996-05-08 14:05:00", {0}},
      {"stamp years old", Stage(3, 0.01, 0), "1981-07-01 00:00:00", {0}},
      {"stamp of the oldest date", Stage(2, 1.0, 0), "1980-01-01 00:00:00", {0}},
      {"set time in the future",
       Stage(1).SetAt(2100, 12, 31, 23, 0xFFFF),
       "1996-05-08 14:05:00",
       {1}},
      {"set time with wild fields",
       Stage(1).SetAt(1996, 0xFFFF, 0, 8, 0xFFFF),
       "1996-05-08 14:05:00",
       {0, 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WriteRecord(c.record, c.stamp);
    const RunResult result = Run({}, "1996-05-10 14:05:00", "x");
    EXPECT_NE(std::find(c.exitCodes.begin(), c.exitCodes.end(), result.exitCode), c.exitCodes.end())
        << "exit code " << result.exitCode << "\n"
        << result.screen;
  }
}

TEST_F(CorrectorRun, AnEnormousCorrectionStepsOnlyTheTimeAndStillCounts) {
  WriteRecord(Stage(3, 1e30), "1996-05-08 14:05:00");
  const RunResult result = Run({"/OA"}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadRecord().correctionCount, 4);
  // The date could not be set; the clock went on from where it was.
  const platform::Date date = platform::GetSystemDate();
  EXPECT_EQ(date.year, 1996);
  EXPECT_EQ(date.month, 5);
  EXPECT_EQ(date.day, 10);
}

TEST_F(CorrectorRun, CorrectionCountWrapsAtSixteenBits) {
  WriteRecord(Stage(3, 0.01, 0).Count(65535), "1996-05-08 14:05:00");
  Run({"/OA"}, "1996-05-10 14:05:00");
  EXPECT_EQ(ReadRecord().correctionCount, 0);
}

TEST_F(CorrectorRun, TwoRunsWithinAMinuteAfterAStep) {
  WriteRecord(Stage(3, 0.01, 0).SummerTime(1), "1996-05-08 14:05:00");  // May: no switch due
  Run({"/OA"}, "1996-05-10 14:05:00");
  EXPECT_EQ(ReadRecord().correctionCount, 4);
  const std::string stamp = DataFileStamp();
  EXPECT_EQ(stamp, "1996-05-10 14:05:28");
  const RunResult second = Run({}, "1996-05-10 14:05:40");
  EXPECT_EQ(TrimmedPicture(4, 7, 45, 8), Golden(R"(
Differenz (min):  0|
Korrektur (sek):  0|
)"));
  EXPECT_EQ(ReadRecord().correctionCount, 4);
  EXPECT_EQ(DataFileStamp(), stamp);
  EXPECT_EQ(ToneText(second.tones), "wait 1000");
}

}  // namespace
}  // namespace corrector_testing
