#pragma once
// DEMOTW.EXE

namespace demo {

// The program: returns its exit code (or ends through platform::Halt).
int DemoMain();

}  // namespace demo
