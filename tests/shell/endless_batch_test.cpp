// A batch file that never ends by itself makes a Ctrl-Break check at each of its lines, so that
// Ctrl-C can end it: stopped at its 200th check, each such run ends there.
#include <string>

#include "platform/fault_injection.h"
#include "tests/shell/shell_fixture.h"

namespace {

using shell_testing::ShellTest;
namespace fault = platform::fault_injection;

TEST_F(ShellTest, EndlessBatchFilesCheckForCtrlBreakAtEveryLine) {
  const struct {
    const char* name;
    const char* batch;
  } cases[] = {
      {"GOTO back", ":A\r\nECHO rund\r\nGOTO A\r\n"},
      {"GOTO itself", ":A\r\nGOTO A\r\n"},
      {"the batch file starts itself again", "ECHO rund\r\nC:\\T.BAT\r\n"},
      {"FOR ... DO GOTO", ":A\r\nFOR %%X IN (1 2) DO GOTO A\r\n"},
      {"IF ... GOTO", ":A\r\nIF 1==1 GOTO A\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fault::Clear();
    fault::StopAtCtrlBreakCheck(200);
    const platform::RunResult result = RunBatch(c.batch);
    fault::Clear();
    EXPECT_EQ(result.exitCode, fault::kExitKilled);
  }
}

}  // namespace
