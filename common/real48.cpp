#include "common/real48.h"

#include <cmath>

namespace common {
namespace {

constexpr int kBias = 129;
constexpr int kFractionBits = 39;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;

Real48Bytes Pack(int exponent, uint64_t fraction, bool negative) {
  Real48Bytes bytes{};
  bytes[0] = static_cast<uint8_t>(exponent);
  for (int i = 0; i < 5; ++i) bytes[1 + i] = static_cast<uint8_t>((fraction >> (8 * i)) & 0xFF);
  if (negative) bytes[5] = static_cast<uint8_t>(bytes[5] | 0x80);
  return bytes;
}

}  // namespace

double DecodeReal48(const Real48Bytes& bytes) {
  if (bytes[0] == 0) return 0.0;
  uint64_t fraction = bytes[5] & 0x7F;
  for (int i = 4; i >= 1; --i) fraction = (fraction << 8) | bytes[i];
  // The 40-bit significand with its hidden bit is exact in a double, and so is the scaling.
  const double significand = static_cast<double>((uint64_t{1} << kFractionBits) | fraction);
  const double magnitude = std::ldexp(significand, bytes[0] - kBias - kFractionBits);
  return (bytes[5] & 0x80) ? -magnitude : magnitude;
}

Real48Bytes EncodeReal48(double value) {
  if (value != value || value == 0.0)
    return Real48Bytes{};  // NaN: isnan misfires in some FPU emulations
  const bool negative = std::signbit(value);
  if (std::isinf(value)) return Pack(255, kFractionMask, negative);

  int binaryExponent = 0;  // |value| = m * 2^binaryExponent with 0.5 <= m < 1
  const double m = std::frexp(std::fabs(value), &binaryExponent);
  int exponent = binaryExponent - 1 + kBias;
  // m * 2^40 lies in [2^39, 2^40) and is exact; rounding may reach 2^40, a carry.
  uint64_t significand = static_cast<uint64_t>(std::round(std::ldexp(m, kFractionBits + 1)));
  if (significand >> (kFractionBits + 1)) {
    significand >>= 1;
    ++exponent;
  }
  if (exponent < 1) return Real48Bytes{};
  if (exponent > 255) return Pack(255, kFractionMask, negative);
  return Pack(exponent, significand & kFractionMask, negative);
}

}  // namespace common
