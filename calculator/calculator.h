#pragma once
// JUSTAKT.EXE

#include "calculator/environment.h"

namespace calculator {

// The program: returns its exit code (or ends through platform::Halt).
int CalculatorMain();

// The program with other actions or differences (tests put in a failing save, for example).
int RunCalculatorProgram(Environment& env, const Profile& profile);

// The calculator between its start and its end: the record opened, the main menu until an
// operation is completed, the record saved, the closing prompt. Ends the program itself when the
// user leaves the menu. The demo runs it on its simulated clock and record.
void RunCalculatorSession();

}  // namespace calculator
