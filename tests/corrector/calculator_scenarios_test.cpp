#include <gtest/gtest.h>

#include "corrector/correction_run.h"
#include "corrector/environment.h"
#include "platform/services.h"
#include "tests/corrector/corrector_fixture.h"

namespace corrector_testing {
namespace {

using common::CorrectionRecord;
using platform::RunResult;

// The record of these runs: set on 1 May 1996 at 14:05, in summer time.
CorrectionRecord Record(uint8_t stage, uint16_t count = 0, double driftFactor = 0) {
  return testing_support::RecordBuilder()
      .Stage(stage)
      .SetAt(1996, 5, 1, 14, 5)
      .Count(count)
      .Drift(driftFactor)
      .SummerTime();  // May
}

constexpr char kAnnounce[] = "on 1000, wait 35, on 2000, wait 60, off, wait 1000";

TEST_F(CorrectorRun, StageZeroGoesStraightToTheCalculator) {
  InstallCalculator(0);
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  const std::vector<uint8_t> before = machine.ReadFile(kDataFile);
  const RunResult result = Run({}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 0);
  // The start screen is drawn again after the return.
  EXPECT_EQ(TrimmedPicture(1, 1, 80, 5), Golden(R"(
 ┌───────────────────────────────────────────┐  ┌─────────────────────────────┐|
 │ ...zurück von Justakt.                    │  │                             │|
 │ Justakt erfolgreich ausgeführt.           │  │                             │|
 │                                           │  │     ───────────────────     │|
 │                                           │  │       T A K T W E R K       │|
)"));
  // No wait before the announcement in stage 0; the end of the display waits its second.
  EXPECT_EQ(ToneText(result.tones), std::string(kAnnounce) + ", wait 1000");
  EXPECT_EQ(machine.ReadFile(kDataFile), before);
  EXPECT_EQ(DataFileStamp(), "1996-05-01 10:00:00");
}

TEST_F(CorrectorRun, StageZeroInTheMidnightWindowShowsAnEmptyPanel) {
  InstallCalculator(0);
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  const std::vector<uint8_t> before = machine.ReadFile(kDataFile);
  const RunResult result = Run({}, "1996-05-10 23:58:00");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 11), std::string(10, '\n'));
  EXPECT_EQ(TrimmedPicture(51, 5, 78, 5), "      T A K T W E R K\n");
  EXPECT_EQ(ToneText(result.tones), "wait 1000");
  EXPECT_EQ(machine.ReadFile(kDataFile), before);
  EXPECT_EQ(DataFileStamp(), "1996-05-01 10:00:00");
}

TEST_F(CorrectorRun, TheAnnouncementComesBeforeTheCalculator) {
  // The calculator waits for a key that never comes: the screen shows the moment it started.
  InstallCalculator(0);
  machine.WriteFile("TAKTWERK/STANDIN.TXT", "0 key\r\n");
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  const RunResult result = Run({}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 124);
  // The announcement fills the panel's 42 columns, so its line end leaves an empty row.
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 4), Golden(R"(
Justakt zum Berechnen der Korrekturwerte..|
|
STANDIN|
)"));
}

TEST_F(CorrectorRun, QuietModeClearsTheScreenAndDrawsNoStartScreenAfterwards) {
  InstallCalculator(0);
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  const RunResult result = Run({"/OA"}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.screen, Golden(R"(
Justakt zum Berechnen der Korrekturwerte..|
STANDIN|
...zurück von Justakt.|
Justakt erfolgreich ausgeführt.|
)") + std::string(21, '\n'));
  EXPECT_EQ(ToneText(result.tones), kAnnounce);
}

TEST_F(CorrectorRun, ACalculatorLeftWithEscape) {
  InstallCalculator(1);
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  RunResult result = Run({}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 124);  // waits for a key
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 6), Golden(R"(
...zurück von Justakt.|
Justakt wurde vorzeitig oder mit <esc>|
beendet.|
Beliebige Taste drücken!|
|
)"));

  result = Run({}, "1996-05-10 14:05:00", "q");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_TRUE(platform::KeyPressed());
  EXPECT_EQ(platform::ReadKey(), 'q');
  EXPECT_EQ(ToneText(result.tones), std::string(kAnnounce) + ", wait 1000");
}

// A start that the platform refuses, as when memory runs short.
class RefusedStart : public corrector::MachineEnvironment {
 public:
  corrector::CalculatorRun RunCalculator(const platform::Text&) override {
    return corrector::CalculatorRun{platform::kNotEnoughMemory, 0};
  }
};
int CorrectorWithRefusedStart() {
  RefusedStart env;
  return corrector::RunCorrector(env, corrector::CorrectorScreens());
}

TEST_F(CorrectorRun, ACalculatorThatCannotStart) {
  InstallCalculator(0);
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  const RunResult result = RunWith(CorrectorWithRefusedStart, {}, "1996-05-10 14:05:00", "k");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 6), Golden(R"(
...zurück von Justakt.|
(Dos error #8)|
Justakt wurde vorzeitig oder mit <esc>|
beendet.|
Beliebige Taste drücken!|
)"));
  EXPECT_TRUE(platform::KeyPressed());
}

TEST_F(CorrectorRun, AMissingCalculatorStops) {
  WriteRecord(Record(0), "1996-05-01 10:00:00");
  RunResult result = Run({}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_EQ(TrimmedPicture(4, 2, 45, 4), Golden(R"(
Justakt zum Berechnen der Korrekturwerte..|
|
Justakt.exe nicht gefunden|
)"));
  result = Run({}, "1996-05-10 14:05:00", "x");
  EXPECT_EQ(result.exitCode, 1);
  EXPECT_TRUE(platform::KeyPressed());
}

TEST_F(CorrectorRun, WhenTheCalculatorStarts) {
  const struct {
    const char* name;
    CorrectionRecord record;
    const char* stamp;
    const char* now;
    bool started;
  } cases[] = {
      {"stage 0 at 23:54", Record(0), "1996-05-01 10:00:00", "1996-05-10 23:54:59", true},
      {"stage 0 at 00:06", Record(0), "1996-05-01 10:00:00", "1996-05-10 00:06:00", true},
      {"stage 0 at 23:55", Record(0), "1996-05-01 10:00:00", "1996-05-10 23:55:00", false},
      {"stage 0 at 23:59", Record(0), "1996-05-01 10:00:00", "1996-05-10 23:59:30", false},
      {"stage 0 at 00:00", Record(0), "1996-05-01 10:00:00", "1996-05-10 00:00:00", false},
      {"stage 0 at 00:05", Record(0), "1996-05-01 10:00:00", "1996-05-10 00:05:59", false},
      // The set time is 1 May 14:05; 10000 minutes later is 8 May 12:45.
      {"stage 1 after 10000 minutes", Record(1), "1996-05-08 12:00:00", "1996-05-08 12:45:00",
       false},
      {"stage 1 after 10001 minutes", Record(1), "1996-05-08 12:00:00", "1996-05-08 12:46:00",
       true},
      {"stage 2, ninth step in this run", Record(2, 9, 0.01), "1996-05-10 12:05:00",
       "1996-05-10 14:05:00", true},
      {"stage 2, nine steps and none now", Record(2, 9, 0.01), "1996-05-10 14:00:00",
       "1996-05-10 14:05:00", false},
      {"stage 2, a step from 23:54 to 23:55", Record(2, 9, 0.01), "1996-05-09 23:54:00",
       "1996-05-10 23:54:50", false},
      {"stage 3", Record(3, 65535, 0.01), "1996-05-08 14:05:00", "1996-05-10 14:05:00", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    InstallCalculator(0);
    WriteRecord(c.record, c.stamp);
    const RunResult result = Run({"/OA"}, c.now);
    EXPECT_EQ(result.exitCode, 0);
    const bool announced = result.screen.find("Justakt zum Berechnen") != std::string::npos;
    const bool ran = result.screen.find("STANDIN") != std::string::npos;
    EXPECT_EQ(announced, c.started) << result.screen;
    EXPECT_EQ(ran, c.started);
  }
}

TEST_F(CorrectorRun, TheCalculatorReadsTheRecordWrittenBeforeIt) {
  InstallCalculator(0);
  WriteRecord(Record(2, 9, 0.01), "1996-05-10 12:05:00");
  const RunResult result = Run({}, "1996-05-10 14:05:00");
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(ReadRecord().correctionCount, 10);
  // The step tone, a second for the lines to be read, the announcement, the end of the display.
  EXPECT_EQ(ToneText(result.tones),
            "on 1000, wait 15, off, wait 1000, " + std::string(kAnnounce) + ", wait 1000");
}

}  // namespace
}  // namespace corrector_testing
