#pragma once
// The start-up loss of a clock whose loss varies: each start draws a value evenly from
// loss − spread to loss + spread, in whole ms, from a generator that a seed and a position
// (the number of values drawn before) fix, so that a machine's life can be lived again.
// Pure rules, no host.

#include <cstdint>

namespace platform::internal {

// splitmix64: the value at `position` of the sequence that `seed` begins.
uint64_t SplitMix64At(uint64_t seed, uint64_t position);
// The loss of the start at `position`; `spreadMs` 0 gives `lossMs` and uses no value.
int64_t StartUpLossMs(int64_t lossMs, int64_t spreadMs, uint64_t seed, uint64_t position);

}  // namespace platform::internal
