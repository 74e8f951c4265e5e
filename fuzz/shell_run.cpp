#include "fuzz/shell_run.h"

#include <cstdio>

#include "fuzz/fuzz_check.h"
#include "fuzz/run_machine.h"
#include "platform/fault_injection.h"
#include "platform/launcher.h"
#include "shell/shell.h"

namespace fuzz {

namespace {

// Enough for every batch file of the seeds to end by itself.
constexpr int kCtrlBreakChecks = 400;

}  // namespace

std::string RunShell(const std::vector<std::string>& params, const std::string& keys,
                     const std::function<void()>& prepare) {
  ResetDrives();
  if (prepare) prepare();
  const std::string outside = OutsideSnapshot();
  platform::RunOptions options = RunOptionsFor("C:\\COMMAND.COM", keys);
  options.args = params;
  namespace fault = platform::fault_injection;
  fault::Clear();
  fault::StopAtCtrlBreakCheck(kCtrlBreakChecks);
  const platform::RunResult result = platform::RunInProcess(options, shell::ShellMain);
  fault::Clear();
  FUZZ_CHECK(result.error.empty());
  FUZZ_CHECK(result.exitCode >= 0 && result.exitCode <= 255);
  const std::string after = OutsideSnapshot();
  if (after != outside)
    std::fprintf(stderr, "outside before:\n%s\nafter:\n%s\n", outside.c_str(), after.c_str());
  FUZZ_CHECK(after == outside);
  FUZZ_CHECK(!OutsideLeaked(result.screen));
  return result.screen;
}

}  // namespace fuzz
