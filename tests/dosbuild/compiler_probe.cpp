// Compiles only where the compiler has what the DOS build needs for 16-bit code.
#include <cmath>
#include <string>

int Probe(double x) {
  return static_cast<int>(std::floor(x)) + static_cast<int>(std::string("x").size());
}
