// ANSI.SYS: the parser's rule on bytes, its colours, and what the sequences written to CON do to
// the screen once the driver is loaded (and do not do without it, or through the BIOS).

#include <gtest/gtest.h>

#include "platform/dos/ansi_rules.h"
#include "platform/dos_system.h"
#include "platform/testing.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::Golden;
using testing_support::TestMachine;
namespace internal = platform::internal;

// What the parser makes of `bytes`: shown bytes as they are, each sequence as "{final mark
// parameters}" with "-" for a parameter not given.
std::string Parsed(const std::string& bytes, internal::AnsiParser& parser) {
  std::string trace;
  for (const char c : bytes) {
    const internal::AnsiStep step = internal::FeedAnsi(parser, static_cast<uint8_t>(c));
    for (const char shown : step.shown)
      trace += shown == 27 ? std::string("ESC") : std::string(1, shown);
    const internal::AnsiSequence& s = step.sequence;
    if (s.final == 0) continue;
    trace += std::string("{") + s.final + (s.mark ? std::string(1, s.mark) : "");
    for (uint8_t i = 0; i < s.count; ++i)
      trace += (i ? ";" : " ") + (s.given[i] ? std::to_string(s.parameters[i]) : "-");
    trace += "}";
  }
  return trace;
}

TEST(AnsiRules, BytesAreShownOrMakeSequences) {
  struct Case {
    const char* bytes;
    const char* parsed;
    const char* held;  // what the parser holds back at the end
  };
  const Case cases[] = {
      {"abc", "abc", ""},
      {"\x1b[1;33;44mC:\\>\x1b[0m", "{m 1;33;44}C:\\>{m 0}", ""},
      {"\x1b[m", "{m}", ""},
      {"\x1b[5;10H\x1b[;7f", "{H 5;10}{f -;7}", ""},
      {"\x1b[2J\x1b[K\x1b[s\x1b[u", "{J 2}{K}{s}{u}", ""},
      {"\x1b[=7l\x1b[?3h", "{l= 7}{h? 3}", ""},
      {"\x1b[0;68;\"DIR\";13p", "{p 0;68;-;13}", ""},  // taken whole, the text in quotes skipped
      {"\x1b[1;3", "", "\x1b[1;3"},                    // the rest comes with the next write
      {"\x1b[1 m", "ESC[1 m", ""},                     // not a sequence: its bytes show
      {"\x1bx", "ESCx", ""},
      {"\x1b\x1b[1m", "ESC{m 1}", ""},
      {"\x1b[99999A", "{A 65535}", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    internal::AnsiParser parser;
    EXPECT_EQ(Parsed(c.bytes, parser), c.parsed);
    EXPECT_EQ(parser.raw, c.held);
  }
  // A sequence longer than the driver takes shows as it came.
  internal::AnsiParser parser;
  const std::string longOne = "\x1b[" + std::string(70, '1') + "m";
  EXPECT_EQ(Parsed(longOne, parser), "ESC[" + std::string(70, '1') + "m");
}

TEST(AnsiRules, AttributesInThePcsColourOrder) {
  struct Case {
    uint8_t before;
    const char* sequence;  // the parameters of ESC[...m
    uint8_t after;
  };
  const Case cases[] = {
      {0x07, "1;33;44", 0x1E},  // bright yellow (ANSI 3: PC 6, bright 14) on blue (ANSI 4: PC 1)
      {0x1E, "0", 0x07},       {0x1E, "", 0x07},      {0x07, "31", 0x04}, {0x07, "34", 0x01},
      {0x07, "5", 0x87},       {0x1E, "7", 0x69},     {0x1E, "8", 0x11},  {0x0F, "32", 0x0A},
      {0x07, "4", 0x07},       {0x70, "46;37", 0x37},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sequence);
    internal::AnsiParser parser;
    internal::AnsiSequence sequence;
    for (const char b : "\x1b[" + std::string(c.sequence) + "m") {
      const internal::AnsiStep step = internal::FeedAnsi(parser, static_cast<uint8_t>(b));
      if (step.sequence.final != 0) sequence = step.sequence;
    }
    EXPECT_EQ(internal::AnsiAttribute(c.before, sequence), c.after);
  }
}

// Bytes written to the standard output (CON), in pieces.
void WriteOut(const std::vector<std::string>& pieces) {
  for (const std::string& piece : pieces) {
    uint32_t written = 0;
    platform::IgnoreResult(platform::WriteBlock(platform::kStandardOutput, piece.data(),
                                                static_cast<uint32_t>(piece.size()), written),
                           "the console takes everything");
  }
}

TEST(AnsiConsole, SequencesWrittenToConActOnTheScreen) {
  struct Case {
    const char* name;
    std::vector<std::string> pieces;
    const char* rows;  // rows 1 to 3
    int column, row;   // the cursor afterwards
  };
  const Case cases[] = {
      {"a place and moves", {"ab\x1b[2;5Hc\x1b[A\x1b[2Dd\x1b[3Be"}, "ab d|\n    c|\n|\n", 6, 4},
      {"moves stop at the edges", {"\x1b[9;99H\x1b[99A\x1b[99Dx\x1b[99C"}, "x|\n|\n|\n", 80, 1},
      {"save and restore", {"abc\x1b[s\r\n\r\n\x1b[uZ"}, "abcZ|\n|\n|\n", 5, 1},
      {"erasing a line", {"xxxxx\r\nyy\x1b[A\x1b[K"}, "xx|\nyy|\n|\n", 3, 1},
      {"erasing the screen", {"abc\r\ndef\x1b[2Jg"}, "g|\n|\n|\n", 2, 1},
      {"a sequence split between writes", {"\x1b[", "2", ";3H", "q"}, "|\n  q|\n|\n", 4, 2},
      {"what is no sequence shows", {"\x1b[1 m"}, "\xE2\x86\x90[1 m|\n|\n|\n", 6, 1},
      {"no wrap", {"\x1b[=7l" + std::string(79, '-') + "abc\r\n"}, "", 1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine machine;
    int column = 0, row = 0;
    RunOn(machine, [&] {
      platform::InstallAnsiConsole();
      WriteOut(c.pieces);
      column = platform::WhereX();
      row = platform::WhereY();
    });
    if (*c.rows) {
      EXPECT_EQ(testing_support::TrimmedPicture(1, 1, 80, 3), Golden(std::string("\n") + c.rows));
    } else {
      EXPECT_EQ(testing_support::TrimmedPicture(1, 1, 80, 2),
                std::string(79, '-') + "c\n\n");  // the last column kept the last character
    }
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
  }
}

TEST(AnsiConsole, ColoursAndModesAndTheBiosWritesAsTheyWere) {
  TestMachine machine;
  uint16_t mode = 0;
  RunOn(machine, [&] {
    platform::InstallAnsiConsole();
    WriteOut({"\x1b[=1h"});
    mode = platform::GetVideoMode();
  });
  EXPECT_EQ(mode, 1);  // 40x25 colour text
  RunOn(machine, [&] {
    WriteOut({"\x1b[1m"});  // no driver yet: shown
    platform::InstallAnsiConsole();
    WriteOut({"\r\n\x1b[1;33;44mC:\\>\x1b[0m DIR"});
    platform::WriteText("\r\n\x1b[31mBIOS");
  });
  EXPECT_EQ(testing_support::TrimmedPicture(1, 1, 80, 3), Golden(R"(
←[1m|
C:\> DIR|
←[31mBIOS|
)"));
  EXPECT_EQ(testing_support::CellAttr(1, 2), 0x1E);
  EXPECT_EQ(testing_support::CellAttr(4, 2), 0x1E);
  EXPECT_EQ(testing_support::CellAttr(6, 2), 0x07);
}

}  // namespace
