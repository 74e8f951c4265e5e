#include "tests/shell/shell_fixture.h"

#include <filesystem>

#include "shell/shell.h"

namespace shell_testing {

namespace fs = std::filesystem;

void ShellTest::SetUp() {
  machine.MakeDir("BIN");
  fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                machine.HostPath("BIN/STANDIN.EXE"));
}

platform::RunResult ShellTest::Run(const std::vector<std::string>& params, const std::string& keys,
                                   const std::string& clock) {
  platform::RunOptions options = machine.Options("C:\\COMMAND.COM", keys, clock);
  options.args = params;
  return platform::RunInProcess(options, shell::ShellMain);
}

platform::RunResult ShellTest::RunLine(const std::string& line, const std::string& keys) {
  return Run({"/C", line}, keys);
}

platform::RunResult ShellTest::RunBatch(const std::string& text, const std::string& args,
                                        const std::string& keys) {
  machine.WriteFile("T.BAT", text);
  return RunLine("C:\\T.BAT" + (args.empty() ? "" : " " + args), keys);
}

void ShellTest::InstallCommandCom() const {
  fs::copy_file(testing_support::BuildDir() + "/shell/COMMAND.COM", machine.HostPath("COMMAND.COM"),
                fs::copy_options::overwrite_existing);
}

void ShellTest::InstallExternalCommands() const {
  machine.MakeDir("DOS");
  // One executable under each name, as a machine gets them.
  const std::string interpreter = machine.HostPath("DOS/COMMAND.COM");
  fs::copy_file(testing_support::BuildDir() + "/shell/COMMAND.COM", interpreter,
                fs::copy_options::overwrite_existing);
  for (const char* name :
       {"MORE.COM", "FIND.EXE", "SORT.EXE", "CHOICE.COM", "MEM.EXE", "DOSKEY.COM"}) {
    const std::string path = machine.HostPath(std::string("DOS/") + name);
    fs::remove(path);
    fs::create_hard_link(interpreter, path);
  }
  for (const char* name : {"ANSI.SYS", "COUNTRY.SYS"}) {
    fs::copy_file(testing_support::BuildDir() + "/shell/" + name,
                  machine.HostPath(std::string("DOS/") + name),
                  fs::copy_options::overwrite_existing);
  }
}

std::string Output(const platform::RunResult& result) {
  std::string text = result.screen;
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

std::string Rows(const platform::RunResult& result) { return Output(result) + "\n"; }

}  // namespace shell_testing
