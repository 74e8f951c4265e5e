#pragma once
// The host's clock as the machine reads it: UTC, the local time's offset from UTC, and a
// monotonic clock for waits. The machine reads the host only through the clock in use, so tests
// can put a fake in (summer-time switches, long gaps) and the host clock is never set.

#include <cstdint>
#include <limits>

namespace platform {

class WallClock {
 public:
  virtual ~WallClock() = default;
  virtual int64_t UtcMs() const = 0;                       // ms since 1970-01-01 00:00 UTC
  virtual int64_t LocalOffsetMs(int64_t utcMs) const = 0;  // local time minus UTC at that instant
  virtual int64_t MonotonicMs() const = 0;                 // never jumps; only differences count
};

// The clock the machine reads: the host's, unless a test put another in.
const WallClock& CurrentWallClock();
// `clock` stays the machine's clock until the next call; nullptr: the host's again.
void UseWallClock(const WallClock* clock);

// A host clock for tests: stands still until advanced. Its zone has one local offset, or a
// second one from a given instant on (a summer-time switch ahead).
class FakeWallClock : public WallClock {
 public:
  explicit FakeWallClock(int64_t utcMs, int64_t localOffsetMs = 0)
      : utcMs_(utcMs), localOffsetMs_(localOffsetMs) {}
  int64_t UtcMs() const override { return utcMs_; }
  int64_t LocalOffsetMs(int64_t utcMs) const override {
    return utcMs >= switchUtcMs_ ? offsetAfterSwitchMs_ : localOffsetMs_;
  }
  int64_t MonotonicMs() const override { return monotonicMs_; }

  void Advance(int64_t ms) {
    utcMs_ += ms;
    monotonicMs_ += ms;
  }
  // A switch of the host's summer time now, for every instant: +3600000 in spring.
  void SetLocalOffsetMs(int64_t ms) {
    localOffsetMs_ = ms;
    switchUtcMs_ = std::numeric_limits<int64_t>::max();
  }
  // The zone switches to `offsetMs` at the UTC instant `utcMs`.
  void SwitchLocalOffsetAt(int64_t utcMs, int64_t offsetMs) {
    switchUtcMs_ = utcMs;
    offsetAfterSwitchMs_ = offsetMs;
  }

 private:
  int64_t utcMs_;
  int64_t localOffsetMs_;
  int64_t switchUtcMs_ = std::numeric_limits<int64_t>::max();
  int64_t offsetAfterSwitchMs_ = 0;
  int64_t monotonicMs_ = 0;
};

// Installs a clock for the lifetime of a scope (a test's).
class ScopedWallClock {
 public:
  explicit ScopedWallClock(const WallClock& clock) { UseWallClock(&clock); }
  ~ScopedWallClock() { UseWallClock(nullptr); }
  ScopedWallClock(const ScopedWallClock&) = delete;
  ScopedWallClock& operator=(const ScopedWallClock&) = delete;
};

}  // namespace platform
