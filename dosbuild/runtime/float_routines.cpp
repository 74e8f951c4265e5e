// The routines of gcc's soft-float interface that follow exactly from others of libgcc's soft-fp
// (soft_fp.cmake): each of soft-fp's own is as large as the one it would repeat, and the code
// segment is small. The results are the same bits, NaNs included.
#include <cstdint>

#include "dosbuild/runtime/float_bits.h"

using dos::runtime::BitsOf;
using dos::runtime::IsNan;
using dos::runtime::kSignBit;
using dos::runtime::Negated;

extern "C" {

double __adddf3(double a, double b);
double __floatundidf(uint64_t value);
uint64_t __fixunsdfdi(double value);
int __ledf2(double a, double b);
int __unorddf2(double a, double b);

// a - b is a + (-b); a NaN keeps its sign, as in soft-fp's own subtraction.
double __subdf3(double a, double b) { return __adddf3(a, IsNan(b) ? b : Negated(b)); }

// The comparisons differ only in what they answer for unordered values (a NaN): __ledf2 gives 2,
// __gedf2 -2; __eqdf2 only has to answer 0 for equal values, as __ledf2 does.
int __gedf2(double a, double b) { return __unorddf2(a, b) ? -2 : __ledf2(a, b); }
int __gtdf2(double a, double b) __attribute__((alias("__gedf2")));
int __eqdf2(double a, double b) { return __ledf2(a, b); }
int __nedf2(double a, double b) __attribute__((alias("__eqdf2")));

// Signed conversions by the magnitude: rounding to nearest and truncating are symmetric.
double __floatdidf(int64_t value) {
  const uint64_t bits = static_cast<uint64_t>(value);
  const uint64_t magnitude = value < 0 ? 0 - bits : bits;
  const double converted = __floatundidf(magnitude);
  return value < 0 ? Negated(converted) : converted;
}

// Only called for values in range (the programs check before they convert).
int64_t __fixdfdi(double value) {
  if (!(BitsOf(value) & kSignBit)) return static_cast<int64_t>(__fixunsdfdi(value));
  return static_cast<int64_t>(0 - __fixunsdfdi(Negated(value)));
}

}  // extern "C"
