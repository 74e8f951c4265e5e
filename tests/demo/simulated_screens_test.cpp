// The installer, calculator and corrector screens as the demo shows them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "tests/demo/demo_fixture.h"

namespace demo_test {
namespace {

std::string EraseDefaultPath() {
  std::string keys;
  for (int i = 0; i < 11; ++i) keys += "<BS>";  // "c:\taktwerk"
  return keys;
}

// Seconds of the day shown by the clock line (row 22, columns 25 to 32).
int ClockLineSeconds(const platform::RunResult& result) {
  const std::string line = Row(result, 22);
  if (line.size() < 32) return -1;
  return std::stoi(line.substr(24, 2)) * 3600 + std::stoi(line.substr(27, 2)) * 60 +
         std::stoi(line.substr(30, 2));
}

std::string TimeKeys(int secondsOfDay) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d%02d%02d", secondsOfDay / 3600 % 24, secondsOfDay / 60 % 60,
                secondsOfDay % 60);
  return text;
}

bool HasTones(const std::vector<platform::ToneEvent>& tones,
              const std::vector<platform::ToneEvent>& wanted) {
  return std::search(tones.begin(), tones.end(), wanted.begin(), wanted.end()) != tones.end();
}

TEST_F(DemoScenario, InstallToAPathThatCannotExist) {
  const platform::RunResult result = Run("xI" + EraseDefaultPath() + "q:\\nirgends<Enter>");
  EXPECT_EQ(result.exitCode, kScriptUsedUp);
  EXPECT_TRUE(ScreenShows(result, " Verzeichnis q:\\nirgends erstellt.")) << result.screen;
  EXPECT_TRUE(ScreenShows(result, " Wo befinden sich die zu installierenden Taktwerk-Dateien? "));
  EXPECT_FALSE(std::filesystem::exists(machine_.dir() + "/Q"));
}

TEST_F(DemoScenario, UpdateOfAMissingDirectoryGoesThrough) {
  const platform::RunResult result = Run("xU" + EraseDefaultPath() + "c:\\fehlt\\nicht<Enter>");
  EXPECT_FALSE(ScreenShows(result, "Falscher Pfad!")) << result.screen;
  EXPECT_FALSE(ScreenShows(result, "erstellt."));
  EXPECT_TRUE(ScreenShows(result, " Wo befinden sich die zu installierenden Taktwerk-Dateien? "));
}

TEST_F(DemoScenario, SameSourceAndTarget) {
  const platform::RunResult result =
      Run("xI<Enter>" + EraseDefaultPath().substr(0, 4 * 3) + "c:\\taktwerk<Enter>");
  EXPECT_TRUE(ScreenShows(result, " Sie haben das gleiche Verzeichnis als Ziel UND Quelle"))
      << result.screen;
  EXPECT_TRUE(ScreenShows(result, " angegeben: es werden keine Dateien kopiert, jedoch"));
}

TEST_F(DemoScenario, ReadmeFromTheDemosOwnDirectory) {
  platform::RunResult result = Run("xL");
  EXPECT_EQ(Row(result, 1), " Taktwerk");
  EXPECT_EQ(Row(result, 2), " Zweite Zeile");
  std::filesystem::remove(disk_ + "/LIESMICH.TXT");
  result = Run("xL");
  EXPECT_TRUE(ScreenShows(result, "A:\\LiesMich.txt nicht gefunden")) << result.screen;
}

TEST_F(DemoScenario, FirstRunGoesStraightToTheCalculatorAndOffersToday) {
  const std::string toField = InstallKeys() + "xr1o";
  const platform::RunResult atTime = Run(toField);
  ASSERT_EQ(atTime.exitCode, kScriptUsedUp);
  const int pcSeconds = ClockLineSeconds(atTime);
  ASSERT_GE(pcSeconds, 14 * 3600 + 5 * 60);

  // 30 seconds ahead: from the date field on, the clock line runs 30 seconds ahead.
  const std::string ahead = TimeKeys(pcSeconds + 30);
  const platform::RunResult atDate = Run(toField + ahead + "<Enter>");
  EXPECT_TRUE(ScreenShows(atDate, " Bitte aktuelles Datum eingeben: (dd.mm.yyyy)"));
  EXPECT_TRUE(ScreenShows(atDate, "10.05.1996")) << atDate.screen;
  const int aheadSeconds = ClockLineSeconds(atDate);
  EXPECT_GE(aheadSeconds - pcSeconds, 30);
  EXPECT_LE(aheadSeconds - pcSeconds, 31);

  // Eight simulated days later the calculator shows the PC's time again.
  const platform::RunResult factor = Run(toField + ahead + "<Enter><Enter>o x");
  EXPECT_EQ(Row(factor, 22).substr(0, 22), " Akt. Uhr:  18.05.1996") << factor.screen;
  EXPECT_LT(ClockLineSeconds(factor) - pcSeconds, 30);
}

TEST_F(DemoScenario, FactorAndDelayOutsideTheirLimitsAreReplaced) {
  const std::string toFactor = InstallKeys() + CalculatorKeys('1', "140600");
  platform::RunResult result = Run(toFactor + "xr2o150000<Enter>o");
  EXPECT_TRUE(ScreenShows(result, " Neuer Korrekturfaktor ist: 5.678 (sek/Tag)")) << result.screen;

  const std::string toDelay = toFactor + CalculatorKeys('2', "150000") + "x " + "xr3o";
  result = Run(toDelay + "150000<Enter>o");
  EXPECT_TRUE(ScreenShows(result, "Zeitsetz-Verzögerung ist: 1.234")) << result.screen;

  // A small deviation stays as measured: 20 s over ten corrections.
  const platform::RunResult atField = Run(toDelay);
  const int pcSeconds = ClockLineSeconds(atField);
  result = Run(toDelay + TimeKeys(pcSeconds + 21) + "<Enter>o");
  EXPECT_FALSE(ScreenShows(result, "1.234")) << result.screen;
  EXPECT_TRUE(ScreenShows(result, "Zeitsetz-Verzögerung ist: 2.")) << result.screen;
}

// Installed on 20.03.1996 (a Wednesday), initialised for 18.03.1996: winter time until the first
// correction ten days later, which switches to summer time.
TEST_F(DemoScenario, DisplayOptionAtTheSwitchToSummerTime) {
  struct Case {
    char answer;
    bool infoShown;
  };
  for (const Case& c : {Case{'M', true}, Case{'O', false}}) {
    SCOPED_TRACE(c.answer);
    const platform::RunResult result =
        Run(InstallKeys(c.answer) + CalculatorKeys('1', "100100", "18031996") +
                CalculatorKeys('2', "110000") + "x",
            "1996-03-20 10:00:00");
    ASSERT_EQ(result.exitCode, kScriptUsedUp);
    EXPECT_TRUE(ScreenShows(result, "Sommerzeit eingestellt: +1 H")) << result.screen;
    EXPECT_TRUE(ScreenShows(result, "T A K T W E R K"));
    EXPECT_EQ(ScreenShows(result, "┌"), c.infoShown);
    EXPECT_EQ(ScreenShows(result, "letzte Korrektur: 26.3.1996"), c.infoShown) << result.screen;
    EXPECT_EQ(ScreenShows(result, "neue Uhr gesetzt: 28.3.1996"), c.infoShown);
    // With the switch message the panel is full: the new time's line end scrolls the heading out.
    EXPECT_FALSE(ScreenShows(result, "(T.M.J)")) << result.screen;
    EXPECT_TRUE(HasTones(result.tones, {{600, 0}, {0, 80}, {400, 0}, {0, 120}, {0, 0}}));
    EXPECT_TRUE(HasTones(result.tones, {{1000, 0}, {0, 25}, {0, 0}}));
  }
}

TEST_F(DemoScenario, CalculatorAnnouncedWithTheDemosTones) {
  const platform::RunResult result = Run(InstallKeys() + CalculatorKeys('1', "140600") + "x");
  // Stage 1: the wait before the tones too.
  EXPECT_TRUE(HasTones(result.tones,
                       {{0, 1300}, {1000, 0}, {0, 50}, {2000, 0}, {0, 50}, {0, 0}, {0, 1300}}));
  const platform::RunResult back = Run(InstallKeys() + CalculatorKeys('1', "140600"));
  // The stage screen that follows has cleared the corrector's screen; the text before it:
  EXPECT_EQ(Row(back, 4), " Setzen des Korrekturfaktors durch automatischen Aufruf v. Justakt");
}

TEST_F(DemoScenario, CorrectorBannerAndHeadingOfTheDemo) {
  const platform::RunResult result = Run(UpdateKeys() + "x");
  ASSERT_EQ(result.exitCode, kScriptUsedUp);
  // A rule of 20 and seven blanks before the title; four blanks between the brackets.
  EXPECT_EQ(Picture(48, 1, 80, 6), Golden(R"(
 ┌─────────────────────────────┐ |
 │                             │ |
 │                             │ |
 │     ────────────────────    │ |
 │        T A K T W E R K      │ |
 │                             │ |
)"));
  EXPECT_EQ(Picture(1, 2, 46, 2), " │                   (T.M.J)    (H: M: S)    │\n");
}

}  // namespace
}  // namespace demo_test
