// The bash completion of pc (pc/completion.bash) as bash-completion loads it: the words of a
// command line as bash splits them (at ':' and '=' too), and the replies it offers.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

const char kBashCompletion[] = "/usr/share/bash-completion/bash_completion";

struct Case {
  const char* name;
  std::vector<std::string> words;  // as COMP_WORDS holds them; the last is the one completed
  std::string replies;             // one a line, sorted
};

std::string Replies(const std::vector<std::string>& words) {
  std::string line, array;
  for (const std::string& word : words) {
    const bool joins =
        word == ":" || word == "=" || line.empty() || line.back() == ':' || line.back() == '=';
    line += (joins ? "" : " ") + word;
    array += " " + ShellQuoted(word);
  }
  const std::string script =
      "source " + std::string(kBashCompletion) + " && source " + ShellQuoted(TAKTWERK_SOURCE_DIR) +
      "/pc/completion.bash && COMP_LINE=" + ShellQuoted(line) +
      " && COMP_POINT=${#COMP_LINE} && COMP_WORDS=(" + array +
      ") && COMP_CWORD=$((${#COMP_WORDS[@]} - 1)) && _pc; printf '%s\\n' \"${COMPREPLY[@]}\" | "
      "sort";
  return RunCommand("bash -c " + ShellQuoted(script) + " 2>&1").output;
}

TEST(Completion, CommandsOptionsClockSubcommandsAndDosPaths) {
  if (!std::filesystem::exists(kBashCompletion)) {
    GTEST_SKIP() << "bash-completion is not installed";
  }
  testing_support::TestMachine machine;
  machine.MakeDir("Taktwerk");
  machine.WriteFile("Taktwerk/TAKTWERK.EXE", "");
  machine.WriteFile("Taktwerk/justakt.exe", "");
  machine.WriteFile("AUTOEXEC.BAT", "");
  const std::string disk = machine.dir() + "/disk";
  std::filesystem::create_directories(disk);
  for (const char* name : {"INSTALLT.EXE", "IC.DAT"}) std::ofstream(disk + "/" + name);
  const std::string m = machine.dir();
  const Case cases[] = {
      {"commands", {"pc", ""}, "boot\nclock\nrun\n"},
      {"machine options", {"pc", "--m"}, "--machine\n--mount\n"},
      {"after a machine option", {"pc", "--machine", m, "cl"}, "clock\n"},
      {"clock subcommands", {"pc", "clock", ""}, "deviation\ndrift\nloss\nset\nstatus\ntrue\n"},
      {"nothing after a clock subcommand", {"pc", "clock", "set", ""}, "\n"},
      {"the true time's options", {"pc", "clock", "true", "--"}, "--host\n--virtual\n"},
      {"the drift's swing", {"pc", "clock", "drift", "-10", "--y"}, "--yearly\n"},
      {"the loss's spread and seed", {"pc", "clock", "loss", "2", "--s"}, "--seed\n--spread\n"},
      {"run options", {"pc", "run", "--he"}, "--headless\n--help\n"},
      {"boot options", {"pc", "boot", "--no-"}, "--no-mouse\n--no-prompt\n"},
      {"machine options after the command", {"pc", "boot", "--m"}, "--machine\n--mount\n"},
      {"machine options after clock", {"pc", "clock", "--ma"}, "--machine\n"},
      {"a clock subcommand after a machine option",
       {"pc", "clock", "--machine", m, "s"},
       "set\nstatus\n"},
      {"a drive's root",
       {"pc", "--machine", m, "run", "C", ":", "\\\\"},
       "\\\\AUTOEXEC.BAT\n\\\\TAKTWERK\\\\\n"},
      {"a folder, in any case",
       {"pc", "--machine", m, "run", "c", ":", "\\\\taktwerk\\\\j"},
       "\\\\TAKTWERK\\\\JUSTAKT.EXE\n"},
      {"after run options",
       {"pc", "--machine", m, "run", "--headless", "C", ":", "\\\\TAKTWERK\\\\T"},
       "\\\\TAKTWERK\\\\TAKTWERK.EXE\n"},
      {"on the machine given after run",
       {"pc", "run", "--machine", m, "--headless", "C", ":", "\\\\TAKTWERK\\\\T"},
       "\\\\TAKTWERK\\\\TAKTWERK.EXE\n"},
      {"in quotes", {"pc", "--machine", m, "run", "'C:\\TA"}, "C:\\TAKTWERK\\\n"},
      {"a mounted drive",
       {"pc", "--machine", m, "--mount", "A", "=", disk, "run", "a", ":", "\\\\I"},
       "\\\\IC.DAT\n\\\\INSTALLT.EXE\n"},
      {"no drive of the machine", {"pc", "--machine", m, "run", "D", ":", "\\\\"}, "\n"},
      {"the program's own arguments",
       {"pc", "--machine", m, "run", "C", ":", "\\\\TAKTWERK\\\\TAKTWERK.EXE", "/"},
       "\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Replies(c.words), c.replies);
  }
}

}  // namespace
