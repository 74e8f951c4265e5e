// The few functions of <cmath> the programs use, on the bits of the double: the programs run
// without a coprocessor, and these need no arithmetic beyond what libgcc's soft-fp gives.
#include <cstdint>

#include "dosbuild/runtime/float_bits.h"

namespace {

using namespace dos::runtime;

// Subnormals times 2^kNormalising are normal.
constexpr int kNormalising = 54;

// 2^exponent for an exponent of the normal range.
double PowerOfTwo(int exponent) {
  return DoubleOf(static_cast<uint64_t>(kExponentBias + exponent) << kFractionBits);
}

uint64_t WithExponent(uint64_t bits, int biasedExponent) {
  return (bits & ~(uint64_t{kMaxExponent} << kFractionBits)) |
         (static_cast<uint64_t>(biasedExponent) << kFractionBits);
}

}  // namespace

extern "C" {

double fabs(double x) { return DoubleOf(BitsOf(x) & ~kSignBit); }

// The fraction bits below the binary point cleared; the sign stays (trunc(-0.5) is -0).
double trunc(double x) {
  const uint64_t bits = BitsOf(x);
  const int exponent = BiasedExponent(bits) - kExponentBias;
  if (exponent >= kFractionBits) return x;  // whole already, or Inf or NaN
  if (exponent < 0) return DoubleOf(bits & kSignBit);
  return DoubleOf(bits & ~(kFractionMask >> exponent));
}

double floor(double x) {
  const double whole = trunc(x);
  return x < 0 && whole != x ? whole - 1.0 : whole;
}

double ceil(double x) {
  const double whole = trunc(x);
  return x > 0 && whole != x ? whole + 1.0 : whole;
}

// Halfway cases away from zero. The rest below the point is exact.
double round(double x) {
  const double whole = trunc(x);
  const double rest = x - whole;
  if (rest >= 0.5) return whole + 1.0;
  if (rest <= -0.5) return whole - 1.0;
  return whole;
}

double fmax(double a, double b) {
  if (IsNan(a)) return b;
  if (IsNan(b)) return a;
  return a > b ? a : b;
}
double fmin(double a, double b) {
  if (IsNan(a)) return b;
  if (IsNan(b)) return a;
  return a < b ? a : b;
}

// x times 2^exponent, in at most three multiplications by powers of two of the normal range.
// Steps towards the subnormal range stop more than 53 binary places above it, so a subnormal
// result is rounded once, by the last multiplication.
double ldexp(double x, int exponent) {
  constexpr int kLargest = kExponentBias, kSmallest = 1 - kExponentBias;  // 2^1023, 2^-1022
  constexpr int kDownStep = kSmallest + kNormalising - 1;                 // 2^-969
  for (int step = 0; step < 2 && exponent > kLargest; ++step) {
    x *= PowerOfTwo(kLargest);
    exponent -= kLargest;
  }
  for (int step = 0; step < 2 && exponent < kSmallest; ++step) {
    x *= PowerOfTwo(kDownStep);
    exponent -= kDownStep;
  }
  if (exponent > kLargest) exponent = kLargest;  // the result is Inf (or 0, NaN) already
  if (exponent < kSmallest) exponent = kSmallest;
  return x * PowerOfTwo(exponent);
}

// x = mantissa * 2^exponent with 0.5 <= |mantissa| < 1; zero, Inf and NaN come back as they are.
double frexp(double x, int* exponent) {
  uint64_t bits = BitsOf(x);
  int biased = BiasedExponent(bits);
  *exponent = 0;
  if (biased == kMaxExponent || (bits & ~kSignBit) == 0) return x;
  if (biased == 0) {  // subnormal: scale into the normal range first
    bits = BitsOf(x * PowerOfTwo(kNormalising));
    biased = BiasedExponent(bits);
    *exponent = -kNormalising;
  }
  *exponent += biased - (kExponentBias - 1);
  return DoubleOf(WithExponent(bits, kExponentBias - 1));
}

}  // extern "C"
