#pragma once
// JUSTAKT.EXE

namespace calculator {

// The program: returns its exit code (or ends through platform::Halt).
int CalculatorMain();

}  // namespace calculator
