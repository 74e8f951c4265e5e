#include "common/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace common {
namespace {

// Just enough of an unsigned big integer to write any double exactly: about 1100 bits for the
// largest value, plus 5^decimals.
class BigUnsigned {
 public:
  explicit BigUnsigned(uint64_t value) {
    limbs_.push_back(static_cast<uint32_t>(value));
    limbs_.push_back(static_cast<uint32_t>(value >> 32));
    Trim();
  }

  void MultiplyBy(uint32_t factor) {
    uint64_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
  }

  void ShiftLeft(size_t bits) {
    if (limbs_.empty()) return;
    limbs_.insert(limbs_.begin(), bits / 32, 0u);
    const unsigned rest = bits % 32;
    if (rest == 0) return;
    uint32_t carry = 0;
    for (uint32_t& limb : limbs_) {
      const uint32_t next = limb >> (32 - rest);
      limb = (limb << rest) | carry;
      carry = next;
    }
    if (carry) limbs_.push_back(carry);
  }

  bool Bit(size_t index) const {
    const size_t limb = index / 32;
    return limb < limbs_.size() && ((limbs_[limb] >> (index % 32)) & 1u);
  }

  void ShiftRight(size_t bits) {
    const size_t whole = std::min(bits / 32, limbs_.size());
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(whole));
    const unsigned rest = bits % 32;
    if (rest != 0 && !limbs_.empty()) {
      for (size_t i = 0; i < limbs_.size(); ++i) {
        const uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - rest) : 0u;
        limbs_[i] = (limbs_[i] >> rest) | high;
      }
    }
    Trim();
  }

  void AddOne() {
    for (uint32_t& limb : limbs_) {
      if (++limb != 0) return;
    }
    limbs_.push_back(1);
  }

  bool IsZero() const { return limbs_.empty(); }

  std::string DecimalText() const {
    if (limbs_.empty()) return "0";
    std::vector<uint32_t> rest = limbs_;
    std::string reversed;
    while (!rest.empty()) {
      uint64_t remainder = 0;
      for (size_t i = rest.size(); i-- > 0;) {
        const uint64_t current = (remainder << 32) | rest[i];
        rest[i] = static_cast<uint32_t>(current / 1000000000u);
        remainder = current % 1000000000u;
      }
      while (!rest.empty() && rest.back() == 0) rest.pop_back();
      for (int digit = 0; digit < 9 && (remainder != 0 || !rest.empty()); ++digit) {
        reversed.push_back(static_cast<char>('0' + remainder % 10));
        remainder /= 10;
      }
    }
    return std::string(reversed.rbegin(), reversed.rend());
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }
  std::vector<uint32_t> limbs_;  // least significant first
};

// round(|value| * 10^decimals), halves away from zero, as decimal digits.
std::string ScaledDigits(double magnitude, uint8_t decimals) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);  // magnitude = fraction * 2^exponent
  // A 53-bit integer times 2^(exponent - 53): the exact value of the double.
  BigUnsigned scaled(static_cast<uint64_t>(std::ldexp(fraction, 53)));
  for (int i = 0; i < decimals; ++i) scaled.MultiplyBy(5);
  const int shift = exponent - 53 + decimals;  // 10^d = 5^d * 2^d
  if (shift >= 0) {
    scaled.ShiftLeft(static_cast<size_t>(shift));
  } else {
    const size_t dropped = static_cast<size_t>(-shift);
    const bool halfOrMore = scaled.Bit(dropped - 1);
    scaled.ShiftRight(dropped);
    if (halfOrMore) scaled.AddOne();
  }
  return scaled.DecimalText();
}

std::string SpecialText(double value) {
  if (value != value) return "NaN";  // NaN; isnan misfires in some FPU emulations
  return value < 0 ? "-Inf" : "Inf";
}

}  // namespace

std::string WholeNumberText(double value) { return FixedDecimalsText(value, 0); }

std::string FixedDecimalsText(double value, uint8_t decimals) {
  if (!std::isfinite(value)) return SpecialText(value);
  std::string digits = value == 0.0 ? "0" : ScaledDigits(std::fabs(value), decimals);
  if (digits.size() <= decimals) digits.insert(0, decimals + 1 - digits.size(), '0');
  const bool roundsToZero = digits.find_first_not_of('0') == std::string::npos;
  if (decimals > 0) digits.insert(digits.size() - decimals, 1, '.');
  if (value < 0 && !roundsToZero) digits.insert(0, 1, '-');
  return digits;
}

std::string IntegerText(int64_t value) {
  if (value >= 0) return UnsignedText(static_cast<uint64_t>(value));
  // The magnitude of the smallest value does not fit an int64_t; form it unsigned.
  return "-" + UnsignedText(uint64_t{0} - static_cast<uint64_t>(value));
}

std::string UnsignedText(uint64_t value) {
  std::string reversed;
  do {
    reversed.push_back(static_cast<char>('0' + value % 10));
    value /= 10;
  } while (value != 0);
  return std::string(reversed.rbegin(), reversed.rend());
}

bool RealToInt64(double value, int64_t& out) {
  // Both limits are exact doubles; NaN fails both comparisons.
  if (!(value >= -0x1p63 && value < 0x1p63)) return false;
  out = static_cast<int64_t>(value);
  return true;
}

}  // namespace common
