#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "screenkit/kit.h"
#include "tests/screenkit/scenario.h"

namespace kit_test {
namespace {

using platform::ToneEvent;
using screenkit::kit;

const std::vector<ToneEvent> kErrorTone = {
    {8000, 0}, {0, 1}, {5000, 0}, {0, 1}, {400, 0}, {0, 7},
    {500, 0},  {0, 5}, {9000, 0}, {0, 2}, {0, 0},
};

using ErrorTest = KitScenario;

TEST_F(ErrorTest, ErrorToneIsFiveTonesThenSilence) {
  const platform::RunResult result = Run(Program::kInstaller, [] { screenkit::ErrorTone(); });
  EXPECT_EQ(result.tones, kErrorTone);
}

TEST_F(ErrorTest, ErrorMessageAndReportError) {
  struct Case {
    const char* name;
    bool report;
    const char* keys;
    uint8_t lastKey;
  };
  const Case cases[] = {
      {"ErrorMessage, a key", false, "x", 'x'},
      {"ErrorMessage, an extended key gives its scan code", false, "<Up>", 72},
      {"ErrorMessage, a click", false, "<Click>", 1},
      {"ReportError", true, "x", 'x'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint8_t column = 0, row = 0;
    bool errorOccurred = false;
    const platform::RunResult result = Run(
        Program::kInstaller,
        [&] {
      kit.WindowFrame = {14, 4, 12, 7, 70, 12};
      screenkit::OpenFramedWindow();
      platform::WriteLine(" Kopieren ...");
      if (c.report) {
        screenkit::ReportError("Datei fehlt");
      } else {
        screenkit::ErrorMessage("Datei fehlt");
      }
      column = platform::WhereX();
      row = platform::WhereY();
      errorOccurred = kit.ErrorOccurred;
        },
        c.keys);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(Picture(12, 8, 26, 9), Golden(R"(
 Kopieren ...  |
 Datei fehlt   |
)"));
    EXPECT_EQ(result.tones, kErrorTone);
    EXPECT_EQ(column, 2);
    EXPECT_EQ(row, 4);
    EXPECT_EQ(kit.LastKey, c.lastKey);
    EXPECT_EQ(errorOccurred, c.report);
  }
}

TEST_F(ErrorTest, MessagesAreCutToTheirLimit) {
  const platform::RunResult result = Run(Program::kInstaller, [] {
    screenkit::ErrorMessage(std::string(200, 'a'));
  });  // no key: the run stops in the wait, with the message on the screen
  EXPECT_EQ(result.exitCode, 124);
  EXPECT_EQ(CountOf(result.screen, 'a'), 127);
}

TEST_F(ErrorTest, FatalErrorInTheThreeForms) {
  struct Case {
    Program program;
    const char* keys;
    bool tone;
    bool keyLeft;
  };
  const Case cases[] = {
      {Program::kCalculator, "<Click>", false, false},
      {Program::kCalculator, "x", false, false},
      {Program::kInstaller, "x", true, false},
      {Program::kCorrector, "x", false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(NameOf(c.program)) + " " + c.keys);
    platform::RunOptions options = Options(c.keys);
    options.videoMode = 7;
    bool returned = false;
    const platform::RunResult result = Run(
        c.program,
        [&] {
      platform::WriteLine("vorher");
      screenkit::FatalError("Datei fehlt");
      returned = true;
        },
        options);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(returned);
    EXPECT_EQ(platform::GetVideoMode(), 7);
    EXPECT_EQ(result.screen.find("vorher"), std::string::npos) << "setting the mode clears";
    EXPECT_EQ(result.tones, c.tone ? kErrorTone : std::vector<ToneEvent>{});
    if (c.keyLeft) {  // the corrector's key stays for whoever reads next
      ASSERT_TRUE(platform::KeyPressed());
      EXPECT_EQ(platform::ReadKey(), 'x');
    }
  }
}

TEST_F(ErrorTest, LeaveProgramGivesBackTheStartModeAndEndsWithItsCode) {
  for (const int exitCode : {0, 1, 3}) {
    SCOPED_TRACE(exitCode);
    platform::RunOptions options = Options("");
    options.videoMode = 7;
    bool returned = false;
    const platform::RunResult result = Run(
        Program::kDemo,
        [&] {
      platform::WriteLine("vorher");
      screenkit::LeaveProgram(exitCode);
      returned = true;
        },
        options);
    EXPECT_EQ(result.exitCode, exitCode);
    EXPECT_FALSE(returned);
    EXPECT_EQ(platform::GetVideoMode(), 7);
    EXPECT_EQ(result.screen.find("vorher"), std::string::npos) << "setting the mode clears";
  }
}

TEST_F(ErrorTest, FatalErrorShowsItsTextCutToTheProgramsLimit) {
  struct Case {
    Program program;
    int shown;
    const char* firstLine;
  };
  const Case cases[] = {
      {Program::kCalculator, 255, "Datei"},
      {Program::kInstaller, 127, " Datei"},
      {Program::kCorrector, 127, "Datei"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(NameOf(c.program));
    const platform::RunResult result = Run(c.program, [] {
      screenkit::FatalError("Datei" + std::string(300, 'z'));
    });  // no key: the run stops in the wait, with the message on the screen
    EXPECT_EQ(result.exitCode, 124);
    EXPECT_EQ(CountOf(result.screen, 'z') + 5, c.shown);
    EXPECT_EQ(result.screen.rfind(c.firstLine, 0), 0u) << result.screen;
  }
}

}  // namespace
}  // namespace kit_test
