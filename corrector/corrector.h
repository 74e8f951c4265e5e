#pragma once
// TAKTWERK.EXE

namespace corrector {

// The program: returns its exit code (or ends through platform::Halt).
int CorrectorMain();

}  // namespace corrector
