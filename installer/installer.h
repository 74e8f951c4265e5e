#pragma once
// INSTALLT.EXE

#include "installer/environment.h"

namespace installer {

// The program: returns its exit code (or ends through platform::Halt).
int InstallerMain();

// The installer between its start and its end, on the kit as the caller started it: the title
// screen and main menu until a flow has run to its end, then the box "Programm beenden".
// Leaving the menu ends the program (exit code 1). The demo runs it on its simulated disk.
void RunInstaller(Environment& env, const Profile& profile);

}  // namespace installer
