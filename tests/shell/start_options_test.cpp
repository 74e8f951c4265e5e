#include "shell/start_options.h"

#include <gtest/gtest.h>

namespace {

using shell::StartMode;

TEST(StartOptions, ParametersChooseTheWayOfTheRun) {
  struct Case {
    std::vector<std::string> params;
    StartMode mode;
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {{}, StartMode::kPrompt, "", ""},
      {{"/P"}, StartMode::kMachineStart, "", ""},
      {{"/p", "/n"}, StartMode::kMachineStartNoPrompt, "", ""},
      {{"/N", "/P"}, StartMode::kMachineStartNoPrompt, "", ""},
      {{"/C", "DIR", "/W"}, StartMode::kOneLine, "DIR /W", ""},
      {{"/P", "/c", "ECHO a  b"}, StartMode::kOneLine, "ECHO a  b", ""},
      {{"/C"}, StartMode::kOneLine, "", ""},
      {{"/X"}, StartMode::kPrompt, "", "/X"},
      {{"/P", "/?"}, StartMode::kUsage, "", ""},
      {{"/N"}, StartMode::kPrompt, "", "/N"},  // no prompt without a start makes no run
      {{"AUTOEXEC.BAT"}, StartMode::kPrompt, "", "AUTOEXEC.BAT"},
  };
  for (const Case& c : cases) {
    std::string shown;
    for (const auto& param : c.params) shown += param + " ";
    SCOPED_TRACE(shown);
    const shell::StartOptions options = shell::ParseStartOptions(c.params);
    EXPECT_EQ(options.mode, c.mode);
    EXPECT_EQ(options.line, c.line);
    EXPECT_EQ(options.error, c.error);
  }
}

}  // namespace
