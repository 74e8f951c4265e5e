#pragma once
// COMMAND.COM and the programs of C:\DOS are one executable (shell/main.cpp), which runs the
// program of its DOS name ("MORE"); a name that is none of them is refused.

#include "platform/services.h"

namespace shell {

platform::ProgramMain ProgramNamed(const platform::Text& dosName);  // nullptr: none of them
int DosProgramMain();

}  // namespace shell
