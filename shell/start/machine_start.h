#pragma once
// The start of the machine (COMMAND /P) as DOS 6 makes it: "MS-DOS wird gestartet...", two
// seconds for F5 (no start-up files) and F8 (each line asked), C:\CONFIG.SYS with its start menu
// (CONFIG names the chosen block), then C:\AUTOEXEC.BAT.

#include "shell/session/session.h"

namespace shell {

void StartMachine(Session& session);
// C:\AUTOEXEC.BAT when it is there, to its end (COMMAND /P at a prompt runs it so).
void RunStartFile(Session& session);

}  // namespace shell
