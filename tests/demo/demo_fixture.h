#pragma once
// Runs DEMOTW.EXE in-process from drive A:, a folder that holds only LIESMICH.TXT, on a
// throw-away machine; keys come from a script and the PC clock starts where the test says.

#include <string>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace demo_test {

// The run stopped while the program waited for input.
constexpr int kScriptUsedUp = platform::kExitScriptUsedUp;

// Key scripts of the walk-through, each ending where the next screen waits.
// Start screen, install to c:\taktwerk from A:\, AUTOEXEC "Ja" with the given display answer,
// the closing box of the installer.
std::string InstallKeys(char displayAnswer = 'M');
// Start screen, update of c:\taktwerk from A:\, the closing box.
std::string UpdateKeys();
// A stage screen's key, then the calculator: its menu item, Ok, the time (hhmmss), for the first
// initialisation the offered date, Ok, and the closing box.
std::string CalculatorKeys(char item, const std::string& time, const std::string& date = {});

// The screen helpers, as the tests here call them.
using testing_support::Golden;
using testing_support::Picture;
using testing_support::Row;
using testing_support::ScreenShows;
using testing_support::TrimmedPicture;

class DemoScenario : public ::testing::Test {
 protected:
  DemoScenario();
  platform::RunResult Run(const std::string& keys,
                          const std::string& clock = "1996-05-10 14:05:00");

  testing_support::TestMachine machine_;
  std::string disk_;  // host folder of drive A:
  platform::RunOptions options_;
};

}  // namespace demo_test
