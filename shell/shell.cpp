#include "shell/shell.h"

#include "shell/console_io.h"
#include "shell/machine_start.h"
#include "shell/messages.h"
#include "shell/session.h"
#include "shell/start_options.h"

namespace shell {

int ShellMain() {
  const StartOptions options = ParseStartOptions(platform::ProgramParams());
  if (!options.error.empty()) {
    Say(messages::kBadSwitch + options.error);
    return 1;
  }
  WholeScreen();
  platform::SetCtrlBreakCheck(false);  // Ctrl-C is the interpreter's, never its end
  Session session;
  switch (options.mode) {
    case StartMode::kUsage:
      for (const char* line : messages::kCommandUsage) Say(line);
      return 0;
    case StartMode::kOneLine:
      session.ExecuteLine(options.line);
      session.RunBatches();
      // COMMAND /C broken off by Ctrl-C (its batch files ended by J) did not do its job.
      if (session.interrupted()) platform::HaltByCtrlBreak();
      return session.errorLevel();
    case StartMode::kMachineStartNoPrompt:
      session.SetPermanent();
      StartMachine(session);
      return 0;
    case StartMode::kMachineStart:
      session.SetPermanent();
      StartMachine(session);
      if (session.exitRequested()) return 0;
      Say("");
      break;
    case StartMode::kPrompt: break;
  }
  session.PromptLoop();
  return 0;
}

}  // namespace shell
