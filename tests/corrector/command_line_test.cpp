#include "corrector/command_line.h"

#include <gtest/gtest.h>

namespace corrector {
namespace {

struct CommandLineCase {
  std::vector<platform::Text> params;
  bool accepted;
  bool quietMode;
  uint8_t displayWait;
  uint8_t panelRows;
};

TEST(CommandLine, OptionsAndUsage) {
  const CommandLineCase cases[] = {
      {{}, true, false, 1, 12},
      {{"/OA"}, true, true, 1, 1},
      {{"/oa"}, true, true, 1, 1},
      {{"/Oa"}, true, true, 1, 1},
      {{"/W=0"}, true, false, 0, 12},
      {{"/w=07"}, true, false, 7, 12},
      {{"/W=15"}, true, false, 15, 12},
      {{"/W=$F"}, true, false, 15, 12},
      {{"/w=$f"}, true, false, 15, 12},
      {{"/W=$0A"}, true, false, 10, 12},
      {{"/W=-0"}, true, false, 0, 12},
      {{"/W=+5"}, true, false, 5, 12},
      // Only the first eight characters count.
      {{"/W=00005XYZ"}, true, false, 5, 12},
      {{"/W=16"}, false, false, 0, 0},
      {{"/W=$10"}, false, false, 0, 0},
      {{"/W=-1"}, false, false, 0, 0},
      {{"/W="}, false, false, 0, 0},
      {{"/W=+"}, false, false, 0, 0},
      {{"/W=$"}, false, false, 0, 0},
      {{"/W=5X"}, false, false, 0, 0},
      {{"/W= 5"}, false, false, 0, 0},
      {{"/W=5.0"}, false, false, 0, 0},
      {{"/W=$G"}, false, false, 0, 0},
      {{"/W=99999"}, false, false, 0, 0},
      {{"X/W=5"}, false, false, 0, 0},  // its rest "=5" is no number
      {{"/OAX"}, false, false, 0, 0},
      {{"/OA "}, false, false, 0, 0},
      {{"OA"}, false, false, 0, 0},
      {{"/W5"}, false, false, 0, 0},
      {{""}, false, false, 0, 0},
      {{"/OA", "/W=5"}, false, true, 0, 0},  // quiet banner above the usage text
      {{"/W=5", "/OA"}, false, false, 0, 0},
      {{"/OA", "/OA"}, false, true, 0, 0},
      {{"JUNK", "MORE"}, false, false, 0, 0},
  };
  for (const CommandLineCase& c : cases) {
    std::string name;
    for (const auto& p : c.params) name += "[" + p + "]";
    SCOPED_TRACE(name.empty() ? "no parameters" : name);
    const CommandLine line = ParseCommandLine(c.params);
    ASSERT_EQ(line.showUsage, !c.accepted);
    EXPECT_EQ(line.options.quietMode, c.quietMode);
    if (line.showUsage) continue;
    EXPECT_EQ(line.options.displayWait, c.displayWait);
    EXPECT_EQ(line.options.panelRows, c.panelRows);
  }
}

TEST(CommandLine, WholeNumbers) {
  const struct {
    const char* text;
    std::optional<int32_t> value;
  } cases[] = {
      {"0", 0},
      {"15", 15},
      {"-3", -3},
      {"+7", 7},
      {"$1F", 31},
      {"-$A", -10},
      {"007", 7},
      {"65535", 65535},
      {"65536", std::nullopt},
      {"$FFFF", 65535},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"$", std::nullopt},
      {"1-", std::nullopt},
      {"--1", std::nullopt},
      {"A", std::nullopt},
      {"12 ", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseWholeNumber(c.text), c.value);
  }
}

}  // namespace
}  // namespace corrector
