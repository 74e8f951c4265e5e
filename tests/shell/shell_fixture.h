#pragma once
// A test machine with STANDIN.EXE in C:\BIN, and runs of the interpreter on it in-process.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/test_machine.h"

namespace shell_testing {

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;

  // COMMAND.COM with these parameters, typing `keys`.
  platform::RunResult Run(const std::vector<std::string>& params, const std::string& keys = {},
                          const std::string& clock = "1996-05-10 14:05:00");
  // /C with one command line.
  platform::RunResult RunLine(const std::string& line, const std::string& keys = {});
  // C:\T.BAT holding `text`, run through /C with `args`.
  platform::RunResult RunBatch(const std::string& text, const std::string& args = {},
                               const std::string& keys = {});
  // Puts the built COMMAND.COM on the machine as C:\COMMAND.COM.
  void InstallCommandCom() const;
  // Puts the built COMMAND.COM, MORE.COM, FIND.EXE, SORT.EXE, CHOICE.COM, MEM.EXE, DOSKEY.COM,
  // ANSI.SYS and COUNTRY.SYS into C:\DOS, as a new machine has them.
  void InstallExternalCommands() const;

  testing_support::TestMachine machine;
};

// The screen text without its trailing empty lines.
std::string Output(const platform::RunResult& result);
// The same rows each ended by '\n', as testing_support::Golden gives a golden screen.
std::string Rows(const platform::RunResult& result);

}  // namespace shell_testing
