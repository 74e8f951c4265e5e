// The walk-through: start screen, stage screens in their order, the midnight note, the dates
// that pass, the closing menu and the ways the program ends.
#include <gtest/gtest.h>

#include "tests/demo/demo_fixture.h"

namespace demo_test {
namespace {

constexpr char kFirstStage[] =
    " Automatischer Aufruf von Justakt beim ersten Aufstarten nach der Installation:";
constexpr char kFactorStage[] =
    " Setzen des Korrekturfaktors durch automatischen Aufruf v. Justakt";
constexpr char kCorrectionStage[] = " 1. Korrektur durch Taktwerk";
constexpr char kDelayStage[] =
    " Setzen des Verzögerungskorrekturwertes durch automatischen Aufruf v. Justakt";
constexpr char kThanks[] = " Vielen Dank für das Interesse!";
constexpr char kMidnight[] = " Mitternacht ±5 Min: kein Justakt-Aufruf!";

TEST_F(DemoScenario, StartScreen) {
  const platform::RunResult result = Run("");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(Picture(1, 1, 80, 10), Golden(R"(
                                                                                |
 Demo-Programm für Taktwerk (installt, justakt, taktwerk)                       |
════════════════════════════════════════════════════════════════════════════════|
 Es werden KEINE Daten gespeichert oder geändert,                               |
 es handelt sich um eine reine Simulation!                                      |
                                                                                |
 Um weiterzukommen jeweils beliebige Taste drücken. Abbrechen mit <Escape>.     |
                                                                                |
 Zuerst installt:                                                               |
                                                                                |
)"));
  EXPECT_EQ(platform::ScreenCell(2, 2).attr, 2);   // green on black
  EXPECT_EQ(platform::ScreenCell(2, 9).attr, 10);  // light green
}

TEST_F(DemoScenario, WaysToEnd) {
  struct Case {
    const char* name;
    std::string keys;
    int exitCode;
  };
  const Case cases[] = {
      {"Esc on the start screen", "<Esc>", 0},
      {"Esc in the installer's menu", "x<Esc>", 1},
      {"\"Programm beenden\" in the installer's menu", "xb", 1},
      {"Esc on a stage screen", InstallKeys() + "<Esc>", 0},
      {"Esc in the calculator's menu", InstallKeys() + "x<Esc>", 1},
      {"Esc in the closing menu", UpdateKeys() + "x <Esc>", 0},
      {"\"Programm beenden\" in the closing menu", UpdateKeys() + "x b", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    options_.videoMode = 7;
    const platform::RunResult result = Run(c.keys);
    EXPECT_EQ(result.exitCode, c.exitCode) << result.screen;
    EXPECT_EQ(platform::GetVideoMode(), 7);
    EXPECT_EQ(result.screen, std::string(25, '\n'));
  }
}

TEST_F(DemoScenario, StageScreensAfterAnInstallationInOrder) {
  const std::string steps[] = {
      InstallKeys(), CalculatorKeys('1', "140600"), CalculatorKeys('2', "150000"),
      "x ",          CalculatorKeys('3', "150000"),
  };
  const char* const captions[] = {kFirstStage, kFactorStage, kCorrectionStage, kDelayStage,
                                  kThanks};
  std::string keys;
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(captions[i]);
    keys += steps[i];
    const platform::RunResult result = Run(keys);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_EQ(Row(result, 4), captions[i]) << result.screen;
  }
  EXPECT_EQ(Run(keys + "<Enter>").exitCode, 0);
}

TEST_F(DemoScenario, AfterAnUpdateOnlyTheFirstCorrection) {
  platform::RunResult result = Run(UpdateKeys());
  EXPECT_EQ(Row(result, 4), kCorrectionStage);
  // 0.01 s per minute over two days since 14:05, plus 1.9 s of delay correction.
  result = Run(UpdateKeys() + "x");
  EXPECT_TRUE(ScreenShows(result, "letzte Korrektur: 10.5.1996   14:05")) << result.screen;
  EXPECT_TRUE(ScreenShows(result, "momentane Uhr:    12.5.1996   14:05:")) << result.screen;
  EXPECT_TRUE(ScreenShows(result, "Differenz (min):  2880")) << result.screen;
  EXPECT_TRUE(ScreenShows(result, "Korrektur (sek):  29")) << result.screen;
  EXPECT_TRUE(ScreenShows(result, "neue Uhr gesetzt: 12.5.1996   14:05:")) << result.screen;
  result = Run(UpdateKeys() + "x ");
  EXPECT_EQ(Row(result, 4), kThanks);
}

TEST_F(DemoScenario, MidnightNoteAfterTheFirstRun) {
  struct Case {
    const char* clock;
    bool note;
  };
  // The install takes about 12 seconds of the PC clock before the corrector runs.
  const Case cases[] = {
      {"1996-05-10 23:53:30", false}, {"1996-05-10 23:54:55", true},  {"1996-05-10 23:59:30", true},
      {"1996-05-11 00:04:30", true},  {"1996-05-11 00:05:55", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clock);
    const platform::RunResult result = Run(InstallKeys() + "x", c.clock);
    EXPECT_EQ(result.exitCode, kScriptUsedUp);
    if (c.note) {
      EXPECT_EQ(Row(result, 4), kMidnight) << result.screen;
      // No calculator ran: the record stays at stage 0 and the walk-through ends.
      EXPECT_EQ(Row(Run(InstallKeys() + "x ", c.clock), 4), kThanks);
    } else {
      EXPECT_TRUE(ScreenShows(result, "Setzen der Korrekturwerte für Taktwerk")) << result.screen;
      EXPECT_EQ(Row(Run(InstallKeys() + CalculatorKeys('1', "000000"), c.clock), 4), kFactorStage);
    }
  }
}

TEST_F(DemoScenario, EightDaysAfterTheLeapDay) {
  const platform::RunResult result =
      Run(InstallKeys() + CalculatorKeys('1', "140600") + "x", "1996-02-28 14:05:00");
  EXPECT_EQ(Row(result, 22).substr(0, 22), " Akt. Uhr:  07.03.1996") << result.screen;
  EXPECT_TRUE(ScreenShows(result, "Werte zuletzt gesetzt am: 28.02.1996"));
}

TEST_F(DemoScenario, RepeatStartsAgainFromToday) {
  const platform::RunResult result = Run(UpdateKeys() + "x w");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_EQ(Row(result, 4), " Es werden KEINE Daten gespeichert oder geändert,");
  EXPECT_EQ(Row(Run(UpdateKeys() + "x w" + UpdateKeys()), 4), kCorrectionStage);
}

TEST_F(DemoScenario, ClosingMenuReachesTheRightEdge) {
  Run(UpdateKeys() + "x ");
  // Items on rows 6 and 7; the shadow row 21 from column 2 on; no shadow columns beyond 80.
  EXPECT_EQ(Picture(1, 5, 80, 7), Golden(R"(
                                                                                |
  Programm beenden                                                              |
  Demo wiederholen (z.B. für andere Eingaben)                                   |
)"));
  EXPECT_EQ(platform::ScreenCell(2, 6).attr, 0x1A);  // the opening item on blue
  EXPECT_EQ(platform::ScreenCell(3, 6).attr, 0x1A);
  EXPECT_EQ(platform::ScreenCell(12, 6).attr, 0x1B);  // its hotkey b in light cyan
  EXPECT_EQ(platform::ScreenCell(80, 20).attr, 0x0A);
  EXPECT_EQ(platform::ScreenCell(1, 21).character, ' ');
  for (int column = 2; column <= 80; ++column) {
    EXPECT_EQ(platform::ScreenCell(static_cast<uint8_t>(column), 21).character, 219) << column;
  }
}

}  // namespace
}  // namespace demo_test
