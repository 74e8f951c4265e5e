#pragma once
// The bits of a double (IEEE 754 binary64), for the run-time's floating point in software.

#include <cstdint>

namespace dos::runtime {

constexpr int kFractionBits = 52;
constexpr int kExponentBias = 1023;
constexpr int kMaxExponent = 2047;  // infinities and NaNs
constexpr uint64_t kSignBit = uint64_t{1} << 63;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
constexpr uint64_t kInfinityBits = uint64_t{kMaxExponent} << kFractionBits;

inline uint64_t BitsOf(double x) {
  uint64_t bits;
  __builtin_memcpy(&bits, &x, sizeof bits);
  return bits;
}

inline double DoubleOf(uint64_t bits) {
  double x;
  __builtin_memcpy(&x, &bits, sizeof x);
  return x;
}

inline int BiasedExponent(uint64_t bits) {
  return static_cast<int>((bits >> kFractionBits) & kMaxExponent);
}
inline bool IsNan(double x) { return (BitsOf(x) & ~kSignBit) > kInfinityBits; }
inline double Negated(double x) { return DoubleOf(BitsOf(x) ^ kSignBit); }

}  // namespace dos::runtime
