#include "platform/core/loss_draw.h"

namespace platform::internal {

// Steele, Lea and Flood's generator: a counter stepped by the golden gamma, then mixed.
uint64_t SplitMix64At(uint64_t seed, uint64_t position) {
  uint64_t z = seed + (position + 1) * 0x9E3779B97F4A7C15ULL;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

int64_t StartUpLossMs(int64_t lossMs, int64_t spreadMs, uint64_t seed, uint64_t position) {
  if (spreadMs <= 0) return lossMs;
  // The high 32 bits scaled to the 2·spread + 1 values (< 2^29): even to within 2^-3 of a value's
  // share, and no product overflows.
  const uint64_t values = 2 * static_cast<uint64_t>(spreadMs) + 1;
  const uint64_t drawn = ((SplitMix64At(seed, position) >> 32) * values) >> 32;
  return lossMs - spreadMs + static_cast<int64_t>(drawn);
}

}  // namespace platform::internal
