#pragma once
// A test machine whose host clock is a fake one, which the test sets and moves.

#include <cstdint>

#include <gtest/gtest.h>

#include "platform/wall_clock.h"
#include "tests/support/screen_text.h"
#include "tests/support/test_machine.h"

namespace machine_tests {

constexpr int64_t kHourMs = 3600000;
constexpr int64_t kDayMs = 24 * kHourMs;

// A host in Central European winter time, at 2026-12-24 10:00:00 local.
class OnFakeHost : public ::testing::Test {
 protected:
  OnFakeHost()
      : host_(testing_support::UtcSeconds("2026-12-24 09:00:00") * 1000, kHourMs), use_(host_) {}

  platform::ClockReading Read() {
    platform::ClockReading reading;
    EXPECT_TRUE(platform::ReadMachineClocks(machine_.dir(), reading));
    return reading;
  }

  platform::FakeWallClock host_;
  platform::ScopedWallClock use_;
  testing_support::TestMachine machine_;
};

}  // namespace machine_tests
