#include "shell/shell.h"

#include "platform/dos_system.h"
#include "shell/base/console_io.h"
#include "shell/base/messages.h"
#include "shell/session/session.h"
#include "shell/start/machine_start.h"
#include "shell/start/start_options.h"

namespace shell {

int ShellMain() {
  const StartOptions options = ParseStartOptions(platform::ProgramCommandLine());
  if (!options.error.empty()) {
    Say(messages::kBadSwitch + options.error);
    return 1;
  }
  if (options.usage) {
    for (const char* line : messages::kCommandUsage) Say(line);
    return 0;
  }
  WholeScreen();
  platform::SetCtrlBreakCheck(false);  // Ctrl-C is the interpreter's, never its end
  if (options.badEnvironmentSize) Say(messages::kBadEnvironmentSize);
  Session session(options.environmentBytes);
  if (options.run == StartLine::kOnce) {
    session.ExecuteLine(options.line);
    session.RunBatches();
    // COMMAND /C broken off by Ctrl-C (its batch files ended by J) did not do its job.
    if (session.interrupted()) platform::HaltByCtrlBreak();
    return session.errorLevel();
  }
  // The machine's start is the interpreter that no program started (DOS's own, from SHELL=);
  // a COMMAND /P typed at a prompt only stays for good and runs AUTOEXEC.BAT.
  const bool machineStart = options.permanent && !platform::ProgramHasParent();
  if (options.permanent) session.SetPermanent();
  if (machineStart) {
    StartMachine(session);
    if (options.noPrompt || session.exitRequested()) return 0;
    Say("");
  } else if (options.permanent) {
    RunStartFile(session);
    if (session.echoOn()) Say("");
  } else if (options.run == StartLine::kThenStay) {
    session.ExecuteLine(options.line);
    session.RunBatches();
    if (session.echoOn()) Say("");
  } else if (platform::ProgramHasParent()) {
    Say("");
    Say(kDosVersion);
    Say("");
  }
  session.PromptLoop();
  return 0;
}

}  // namespace shell
