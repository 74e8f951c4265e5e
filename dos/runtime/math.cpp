// The few functions of <cmath> the programs use, on the x87 (the compiler inlines the rest).
extern "C" {

namespace {

// Rounds to an integer with the x87 rounding control set to `mode` (bits 10-11).
double RoundWith(double x, unsigned short mode) {
  unsigned short saved, changed;
  asm volatile("fnstcw %0" : "=m"(saved));
  changed = static_cast<unsigned short>((saved & ~0x0C00) | mode);
  asm volatile("fldcw %0" : : "m"(changed));
  asm volatile("frndint" : "+t"(x));
  asm volatile("fldcw %0" : : "m"(saved));
  return x;
}

}  // namespace

double fabs(double x) {
  asm("fabs" : "+t"(x));
  return x;
}
double floor(double x) { return RoundWith(x, 0x0400); }
double ceil(double x) { return RoundWith(x, 0x0800); }
double trunc(double x) { return RoundWith(x, 0x0C00); }

// Halfway cases away from zero.
double round(double x) {
  const double whole = trunc(x);
  const double rest = x - whole;
  if (rest >= 0.5) return whole + 1.0;
  if (rest <= -0.5) return whole - 1.0;
  return whole;
}

double fmax(double a, double b) {
  if (a != a) return b;
  if (b != b) return a;
  return a > b ? a : b;
}
double fmin(double a, double b) {
  if (a != a) return b;
  if (b != b) return a;
  return a < b ? a : b;
}

double ldexp(double x, int exponent) {
  double power = exponent;
  double result;
  asm("fscale" : "=t"(result) : "0"(x), "u"(power));
  return result;
}

double frexp(double x, int* exponent) {
  if (x == 0.0 || x != x) {
    *exponent = 0;
    return x;
  }
  double mantissa, power;
  asm("fxtract" : "=t"(mantissa), "=u"(power) : "0"(x));
  // fxtract gives a mantissa in [1, 2); frexp's is in [0.5, 1).
  *exponent = static_cast<int>(power) + 1;
  return mantissa / 2.0;
}

}  // extern "C"
