// How the terminal front's queue of typed keys fills the BIOS type-ahead buffer.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "platform/testing.h"

namespace {

using platform::terminal::FillTypeAhead;
using platform::terminal::kTypedKeyHoldMs;
using platform::terminal::TypedKey;

// Taken: 1 when the program looks for a key and has taken the last, all (15) at the Ctrl-Break
// check, else none.
TEST(KeyQueue, TheProgramGetsOneKeyAtATimeUntilKeysWaitTooLong) {
  constexpr int64_t kNow = 100000, kOld = kNow - kTypedKeyHoldMs;
  struct Case {
    const char* name;
    std::vector<int64_t> typedAt;  // the queue: keys 'a', 'b', ... typed at these times, in order
    size_t taken;                  // keys the program takes now
    size_t inBuffer;               // keys already in the 15-key buffer
    std::string moved;             // the keys that went into the buffer
    int lost;
    size_t left;  // keys still queued
  };
  const Case cases[] = {
      {"nothing typed", {}, 1, 0, "", 0, 0},
      {"a paste, the program waits: the first key", {kNow, kNow, kNow}, 1, 0, "a", 0, 2},
      {"a paste, the program busy: none", {kNow, kNow, kNow}, 0, 0, "", 0, 3},
      {"keys left waiting go in anyway", {kOld, kOld, kNow - 1}, 0, 0, "ab", 0, 1},
      {"old keys after the one the program takes", {kOld, kOld, kNow}, 1, 0, "ab", 0, 1},
      {"a full buffer loses them", {kOld, kOld, kOld}, 0, 13, "ab", 1, 0},
      {"a full buffer keeps fresh keys queued", {kNow, kNow}, 1, 15, "", 0, 2},
      {"the Ctrl-Break check: what has room", {kNow, kNow, kNow}, 15, 13, "ab", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::deque<TypedKey> queue;
    for (size_t i = 0; i < c.typedAt.size(); ++i) {
      queue.push_back(TypedKey{static_cast<uint8_t>('a' + i), 0, c.typedAt[i]});
    }
    size_t filled = c.inBuffer;
    std::string moved;
    const int lost = FillTypeAhead(queue, c.taken, kNow, [&](const TypedKey& key) {
      if (filled >= platform::internal::kTypeAheadSize) return false;
      ++filled;
      moved += static_cast<char>(key.character);
      return true;
    });
    EXPECT_EQ(moved, c.moved);
    EXPECT_EQ(lost, c.lost);
    EXPECT_EQ(queue.size(), c.left);
  }
}

}  // namespace
