#pragma once
// Runs a few lines of kit code as a program of a throw-away machine, with a key script, and
// reads the screen it leaves behind.

#include <cstdint>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "screenkit/kit.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace kit_test {

enum class Program { kCalculator, kInstaller, kCorrector, kDemo };
screenkit::KitProfile ProfileOf(Program program);
const char* NameOf(Program program);

// Cell pictures of the screen, as the tests here call them.
using testing_support::Golden;
using testing_support::Picture;
using testing_support::Show;
using testing_support::TrimmedPicture;

int CountOf(const std::string& text, char character);

class KitScenario : public ::testing::Test {
 protected:
  // Starts the kit with the program's profile on a blue 80x25 screen, then runs `body`.
  platform::RunResult Run(Program program, std::function<void()> body, const std::string& keys = {},
                          const std::string& clock = "1996-05-10 14:05:00");
  // As Run, with options the test adjusts (start video mode, no mouse).
  platform::RunResult Run(Program program, std::function<void()> body,
                          platform::RunOptions options);
  platform::RunOptions Options(const std::string& keys,
                               const std::string& clock = "1996-05-10 14:05:00") const;

  testing_support::TestMachine machine_;
};

}  // namespace kit_test
