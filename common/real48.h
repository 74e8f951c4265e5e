#pragma once
// Real48: the 6-byte real of the correction values (exponent byte biased by 129, 39-bit fraction,
// sign in bit 7 of byte 5; e = 0 is zero; no infinities, NaN or denormals).

#include <array>
#include <cstdint>

namespace common {

using Real48Bytes = std::array<uint8_t, 6>;

// Exact for every byte pattern.
double DecodeReal48(const Real48Bytes& bytes);
// Rounds the fraction to nearest. Magnitudes below 2^-128 become zero, magnitudes of 2^127 or
// more become the largest Real48 (with the sign kept); NaN becomes zero.
Real48Bytes EncodeReal48(double value);

}  // namespace common
