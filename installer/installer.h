#pragma once
// INSTALLT.EXE

namespace installer {

// The program: returns its exit code (or ends through platform::Halt).
int InstallerMain();

}  // namespace installer
