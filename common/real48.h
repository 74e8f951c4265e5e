#pragma once
// Real48: the 6-byte real of the correction values (exponent byte biased by 129, 39-bit fraction,
// sign in bit 7 of byte 5; e = 0 is zero; no infinities, NaN or denormals).

#include <array>
#include <cstdint>

namespace common {

using Real48Bytes = std::array<uint8_t, 6>;

// Exact for every byte pattern; an exponent byte of 0 gives 0.0 whatever the other bytes hold.
double DecodeReal48(const Real48Bytes& bytes);
// Exact where the value fits in 40 significant bits; otherwise the fraction is rounded to
// nearest (halves away from zero), a carry moving into the exponent. Magnitudes that round
// below 2^-128 become zero (six zero bytes, also for -0.0); magnitudes that round to 2^127 or
// more, and infinities, become the largest Real48 with the sign kept; NaN becomes zero.
Real48Bytes EncodeReal48(double value);

}  // namespace common
