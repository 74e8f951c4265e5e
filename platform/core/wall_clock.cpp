// The host's clock: the only place the platform reads the time of the host.

#include "platform/wall_clock.h"

#include <ctime>

namespace platform {

namespace {

int64_t Ms(const timespec& t) {
  return static_cast<int64_t>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

class HostWallClock : public WallClock {
 public:
  int64_t UtcMs() const override {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return Ms(now);
  }
  int64_t LocalOffsetMs(int64_t utcMs) const override {
    std::time_t seconds = static_cast<std::time_t>(utcMs / 1000);
    std::tm local{};
    if (!localtime_r(&seconds, &local)) return 0;
    return static_cast<int64_t>(local.tm_gmtoff) * 1000;
  }
  int64_t MonotonicMs() const override {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return Ms(now);
  }
};

const WallClock*& InUse() {
  static const WallClock* clock = nullptr;
  return clock;
}

}  // namespace

const WallClock& CurrentWallClock() {
  static const HostWallClock host;
  const WallClock* clock = InUse();
  return clock ? *clock : host;
}

void UseWallClock(const WallClock* clock) { InUse() = clock; }

}  // namespace platform
