// How long a poll for a key that found none sleeps on the terminal.
#include <gtest/gtest.h>

#include "platform/testing.h"

namespace {

using platform::terminal::IdleSleepMs;
using platform::terminal::kImmediatePolls;

TEST(IdleWait, FirstPollsAtOnceThenUntilTheClocksNextSecond) {
  struct Case {
    const char* name;
    int idlePolls;
    int64_t clockMs;
    int64_t escLeftMs;
    int64_t sleepMs;
  };
  const Case cases[] = {
      {"the first poll", 1, 5'250, -1, 0},
      {"the last immediate poll", kImmediatePolls, 5'250, -1, 0},
      {"then to the next second", kImmediatePolls + 1, 5'250, -1, 750},
      {"on a full second: a whole one", kImmediatePolls + 1, 5'000, -1, 1000},
      {"a ms before the second", kImmediatePolls + 9, 5'999, -1, 1},
      {"a clock before 1970", kImmediatePolls + 1, -1'250, -1, 250},
      {"a lone ESC due sooner", kImmediatePolls + 1, 5'250, 20, 21},
      {"a lone ESC due later", kImmediatePolls + 1, 5'990, 20, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(IdleSleepMs(c.idlePolls, c.clockMs, c.escLeftMs), c.sleepMs);
  }
}

}  // namespace
