#include "calculator/calculator.h"

namespace calculator {

int CalculatorMain() { return 0; }  // placeholder until the program lands

}  // namespace calculator
