#pragma once
// JUSTAKT.EXE

#include "calculator/environment.h"

namespace calculator {

// The program: returns its exit code (or ends through platform::Halt).
int CalculatorMain();

// The program with other actions or differences (tests put in a failing save, for example).
int RunCalculatorProgram(const Environment& env, const Variant& variant);

}  // namespace calculator
