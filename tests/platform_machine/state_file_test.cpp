// The machine state file's text as pure rules: today's form byte for byte, a file that grows, and
// whatever is read is written and read again alike.

#include <string>

#include <gtest/gtest.h>

#include "platform/testing.h"

namespace {

using platform::internal::MachineState;
using platform::internal::ParsedState;
using platform::internal::ParseStateText;
using platform::internal::StateText;

constexpr int64_t kNowUtcMs = 1798102800000;  // 2026-12-24 09:00:00 UTC, the instant of reading

// A new machine at kNowUtcMs, in a zone one hour east of UTC.
MachineState Fresh() {
  MachineState fresh;
  fresh.clocks.anchorUtcMs = kNowUtcMs;
  fresh.clocks.pcAtAnchorMs = kNowUtcMs + 3600000;
  return fresh;
}

// The state file as this version writes it: a later version must read it as it is.
const char kToday[] =
    "taktwerk-machine 2\n"
    "pc-clock-ms 831737100000\n"
    "at-host-utc-ms 1798102800000\n"
    "travel-ms 3600000\n"
    "drift-ms-per-day -14400\n"
    "loss-ms 1200\n"
    "drift-swing-ms-per-day 5000\n"
    "loss-spread-ms 500\n"
    "loss-seed 1996\n"
    "loss-draws 12\n"
    "virtual-utc-ms 1798102800000\n"
    "capacity C 1000000\n";
// As the version before the yearly swing, the loss's spread and the virtual true time wrote it.
const char kBeforeTheSeasons[] =
    "taktwerk-machine 2\n"
    "pc-clock-ms 831737100000\n"
    "at-host-utc-ms 1798102800000\n"
    "travel-ms 3600000\n"
    "drift-ms-per-day -14400\n"
    "loss-ms 1200\n"
    "capacity C 1000000\n";

MachineState BeforeTheSeasons() {
  MachineState state;
  state.clocks.pcAtAnchorMs = 831737100000;  // 1996-05-10 14:05:00
  state.clocks.anchorUtcMs = kNowUtcMs;
  state.clocks.travelMs = 3600000;
  state.clocks.driftMsPerDay = -14400;
  state.clocks.lossMs = 1200;
  state.capacityBytes['C' - 'A'] = 1000000;
  return state;
}

MachineState Today() {
  MachineState state = BeforeTheSeasons();
  state.clocks.swingMsPerDay = 5000;
  state.clocks.lossSpreadMs = 500;
  state.clocks.lossSeed = 1996;
  state.clocks.lossDraws = 12;
  state.clocks.virtualUtcMs = kNowUtcMs;
  return state;
}

std::string Problems(const ParsedState& parsed) {
  std::string text;
  for (const auto& problem : parsed.problems) text += problem.key + ": " + problem.why + "\n";
  return text;
}

TEST(StateFile, TodaysFormIsWrittenAndReadAsItIs) {
  EXPECT_EQ(StateText(Today()), kToday);
  const ParsedState parsed = ParseStateText(kToday, Fresh());
  EXPECT_EQ(Problems(parsed), "");
  EXPECT_TRUE(parsed.state == Today());
  const ParsedState before = ParseStateText(kBeforeTheSeasons, Fresh());
  EXPECT_EQ(Problems(before), "");
  EXPECT_TRUE(before.state == BeforeTheSeasons()) << StateText(before.state);
}

// The ranges hold their ends: a drift or loss at its largest (or smallest) is a value, not damage.
TEST(StateFile, ValuesAtTheEndsOfTheirRangesReadBackUnchanged) {
  using platform::internal::kMaxDriftMsPerDay;
  using platform::internal::kMaxLossMs;
  // Each alone, and with its swing or spread: the sum at its end.
  for (const int64_t share : {int64_t{0}, int64_t{5000}}) {
    for (const int sign : {1, -1}) {
      SCOPED_TRACE(std::to_string(sign) + ", " + std::to_string(share));
      MachineState edge = Today();
      edge.clocks.driftMsPerDay = sign * (kMaxDriftMsPerDay - share);
      edge.clocks.swingMsPerDay = -sign * share;
      edge.clocks.lossMs = sign * (kMaxLossMs - share);
      edge.clocks.lossSpreadMs = share;
      const ParsedState parsed = ParseStateText(StateText(edge), Fresh());
      EXPECT_EQ(Problems(parsed), "");
      EXPECT_TRUE(parsed.state == edge);
    }
  }
}

// A later version adds keys (this one ignores them) and reads today's file, which lacks them (a
// field added later is one a file may lack, as those are here that need no saying).
TEST(StateFile, AFileGrowsWithoutBeingCalledDamaged) {
  const std::string today = kToday;
  const auto without = [&today](const std::string& line) {
    std::string text = today;
    text.erase(text.find(line), line.size());
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    MachineState state;
  };
  MachineState noTravel = Today(), noDrift = Today(), noLoss = Today(), noCapacity = Today();
  noTravel.clocks.travelMs = 0;
  noDrift.clocks.driftMsPerDay = 0;
  noLoss.clocks.lossMs = 0;
  noCapacity.capacityBytes['C' - 'A'] = 0;
  const Case cases[] = {
      {"a later key at the end", today + "summer-rule eu 3\n", Today()},
      {"a later key among them", "taktwerk-machine 2\nnumlock on\n" + today.substr(19), Today()},
      {"a later key without a value", today + "fast-start\n", Today()},
      {"blank lines", today + "\n\n", Today()},
      {"no time travel", without("travel-ms 3600000\n"), noTravel},
      {"no drift", without("drift-ms-per-day -14400\n"), noDrift},
      {"no loss", without("loss-ms 1200\n"), noLoss},
      {"no capacity limit", without("capacity C 1000000\n"), noCapacity},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedState parsed = ParseStateText(c.text, Fresh());
    EXPECT_EQ(Problems(parsed), "");
    EXPECT_TRUE(parsed.state == c.state) << StateText(parsed.state);
  }
}

// Each bad field is named and falls back alone; what is read is sound to write and reads again
// as it was written.
TEST(StateFile, BadFieldsAreNamedAndWhatIsReadReadsAgainAlike) {
  const std::string today = kToday;
  const auto with = [&today](const std::string& line, const std::string& instead) {
    std::string text = today;
    text.replace(text.find(line), line.size(), instead);
    return text;
  };
  const struct {
    const char* name;
    std::string text;
    const char* problems;
  } cases[] = {
      {"a drift twice", today + "drift-ms-per-day 3\n", "drift-ms-per-day: given twice\n"},
      {"a capacity twice", today + "capacity C 5\n", "capacity C: given twice\n"},
      {"a capacity of no drive", today + "capacity c 5\n",
       "capacity: not a drive letter and a number of bytes\n"},
      {"a loss in hex", with("loss-ms 1200", "loss-ms 0x4b0"), "loss-ms: not a number\n"},
      {"a loss with a plus", with("loss-ms 1200", "loss-ms +1200"), "loss-ms: not a number\n"},
      {"the PC clock at the year 2200",
       with("pc-clock-ms 831737100000", "pc-clock-ms 7258118400000"),
       "pc-clock-ms: outside 1980-01-01 to 2107-12-31\n"},
      {"the instant lost", with("at-host-utc-ms 1798102800000\n", ""), "at-host-utc-ms: missing\n"},
      {"the first line only", "taktwerk-machine 2\n",
       "pc-clock-ms: missing\nat-host-utc-ms: missing\n"},
      {"a damaged first line", "taktwerk-machine 3\n" + today.substr(19),
       "first line: not \"taktwerk-machine 2\"\n"},
      {"a number that overflows", with("loss-ms 1200", "loss-ms 99999999999999999999"),
       "loss-ms: not a number\n"},
      {"a line with a NUL", today + std::string("loss-ms \0", 9), "loss-ms: given twice\n"},
      {"noise", "\x01\x02\xff\n\n  \t\n", "the file: not a machine state file\n"},
      {"a swing that stops the clock in winter",
       with("drift-swing-ms-per-day 5000", "drift-swing-ms-per-day 86390000"),
       "drift-swing-ms-per-day: with the drift, a day a day or more\n"},
      {"a spread beyond a day", with("loss-spread-ms 500", "loss-spread-ms 86399000"),
       "loss-spread-ms: with the loss, more than a day\n"},
      {"a negative spread", with("loss-spread-ms 500", "loss-spread-ms -1"),
       "loss-spread-ms: out of range\n"},
      {"a virtual instant before 1980", with("virtual-utc-ms 1798102800000", "virtual-utc-ms 5"),
       "virtual-utc-ms: out of range\n"},
      {"a negative seed", with("loss-seed 1996", "loss-seed -3"), "loss-seed: out of range\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedState parsed = ParseStateText(c.text, Fresh());
    EXPECT_EQ(Problems(parsed), c.problems);
    EXPECT_EQ(platform::internal::FieldOutOfRange(parsed.state), nullptr);
    const ParsedState again = ParseStateText(StateText(parsed.state), Fresh());
    EXPECT_EQ(Problems(again), "");
    EXPECT_TRUE(again.state == parsed.state) << StateText(parsed.state) << StateText(again.state);
  }
}

}  // namespace
