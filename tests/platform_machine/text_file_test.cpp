// Text files by lines: CR ends a line, an LF right after it belongs to the line end, a lone LF
// is a character, Ctrl-Z ends the text.

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;

std::vector<std::string> ReadLines(const std::string& content, size_t maxChars = 255) {
  TestMachine machine;
  machine.WriteFile("LIESMICH.TXT", content);
  std::vector<std::string> lines;
  RunOn(machine, [&lines, maxChars] {
    platform::TextFile text;
    ASSERT_EQ(platform::OpenTextFile("C:\\LIESMICH.TXT", text), platform::kOk);
    while (!platform::TextEnded(text) && lines.size() < 100) {
      platform::Text line;
      ASSERT_EQ(platform::ReadTextLine(text, line, maxChars), platform::kOk);
      lines.push_back(line);
    }
    EXPECT_EQ(platform::CloseTextFile(text), platform::kOk);
  });
  return lines;
}

TEST(TextFile, SplitsLinesAtCrAndEndsAtCtrlZ) {
  using Lines = std::vector<std::string>;
  struct Case {
    const char* name;
    std::string content;
    Lines lines;
  };
  const Case cases[] = {
      {"CR LF", "eins\r\nzwei\r\n", Lines{"eins", "zwei"}},
      {"CR alone", "eins\rzwei", Lines{"eins", "zwei"}},
      {"lone LF is a character", "eins\nzwei\r\n", Lines{"eins\nzwei"}},
      {"LF before CR stays in the line", "eins\n\r\nzwei", Lines{"eins\n", "zwei"}},
      {"empty lines", "\r\n\r\r\nx", Lines{"", "", "", "x"}},
      {"Ctrl-Z ends the text",
       "eins\r\nzw\x1A"
       "ei\r\ndrei\r\n",
       Lines{"eins", "zw"}},
      {"Ctrl-Z at the start",
       "\x1A"
       "eins\r\n",
       Lines{}},
      {"empty file", "", Lines{}},
      {"second LF is a character", "a\r\n\nb", Lines{"a", "\nb"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadLines(c.content), c.lines);
  }
}

TEST(TextFile, SkipsTheRestOfALongLine) {
  EXPECT_EQ(ReadLines("abcdef\r\ngh\r\n", 3), (std::vector<std::string>{"abc", "gh"}));
  // Lines longer than the read buffer keep their order.
  std::string longLine(1500, 'x');
  EXPECT_EQ(ReadLines(longLine + "\r\nend", 2000), (std::vector<std::string>{longLine, "end"}));
}

TEST(TextFile, ReadsBytesUpToCtrlZ) {
  TestMachine machine;
  machine.WriteFile("A.TXT",
                    "ab\r\n\x1A"
                    "c");
  std::string bytes;
  RunOn(machine, [&bytes] {
    platform::TextFile text;
    ASSERT_EQ(platform::OpenTextFile("C:\\A.TXT", text), platform::kOk);
    uint8_t byte = 0;
    platform::DosError result = platform::kDiskReadError;  // must be set to kOk
    while (platform::ReadTextByte(text, byte, result)) bytes += static_cast<char>(byte);
    EXPECT_EQ(result, platform::kOk);
    EXPECT_TRUE(platform::TextEnded(text));
    EXPECT_EQ(platform::CloseTextFile(text), platform::kOk);
  });
  EXPECT_EQ(bytes, "ab\r\n");
}

TEST(TextFile, AMissingFileIsNotFound) {
  TestMachine machine;
  RunOn(machine, [] {
    platform::TextFile text;
    EXPECT_EQ(platform::OpenTextFile("C:\\NONE.TXT", text), platform::kFileNotFound);
  });
}

}  // namespace
