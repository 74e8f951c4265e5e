#include "installer/path_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace installer {
namespace {

TEST(StripTrailingBackslash, RemovesOnlyOne) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {{"c:\\taktwerk\\", "c:\\taktwerk"},
                        {"c:\\taktwerk\\\\", "c:\\taktwerk\\"},
                        {"c:\\", "c:"},
                        {"c:\\taktwerk", "c:\\taktwerk"},
                        {"", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string path = c.in;
    StripTrailingBackslash(path);
    EXPECT_EQ(path, c.out);
  }
}

TEST(UpperCasePath, LettersAndTheNineAccentedOnes) {
  EXPECT_EQ(UpperCasePath("c:\\taktwerk\\uhr-1_z"), "C:\\TAKTWERK\\UHR-1_Z");
  const std::string lower = "\x81\x82\x83\x84\x85\x88\x8A\x93\x94";
  const std::string upper = "\x9A\x90\xB6\x8E\xB7\xD2\xD4\xE2\x99";
  EXPECT_EQ(UpperCasePath(lower), upper);
  // Other accented letters and the upper-case forms stay as they are.
  const std::string others = "\x87\x86\x91\xA4\x9A\x8E\x99\xE1";
  EXPECT_EQ(UpperCasePath(others), others);
  EXPECT_EQ(UpperCasePath("c:\\b\x94rse"), UpperCasePath("C:\\B\x99RSE"));
}

TEST(TargetPrefixes, ParentsFirstThenTheWholeTarget) {
  struct Case {
    const char* target;
    std::vector<std::string> prefixes;
  };
  const Case cases[] = {
      {"c:\\a\\b\\c", {"c:\\a", "c:\\a\\b", "c:\\a\\b\\c"}},
      {"c:\\taktwerk", {"c:\\taktwerk"}},
      {"c:", {"c:"}},
      {"c:\\a", {"c:\\a"}},
      {"c:\\a\\", {"c:\\a\\"}},             // a backslash at the end is not looked at
      {"c:\\a\\b", {"c:\\a", "c:\\a\\b"}},  // one at n - 1 is
      {"c:\\ab\\cd\\", {"c:\\ab", "c:\\ab\\cd\\"}},
      {"c:\\\\x", {"c:\\\\x"}},  // a backslash at position 4 is not looked at
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(TargetPrefixes(c.target), c.prefixes);
  }
}

// Keys of a script: plain characters, or {0, scan} for an extended key.
struct Key {
  constexpr Key(int plain) : key(static_cast<uint8_t>(plain)), scan(0) {}  // NOLINT: implicit
  constexpr Key(int k, int s) : key(static_cast<uint8_t>(k)), scan(static_cast<uint8_t>(s)) {}
  uint8_t key;
  uint8_t scan;
};
constexpr Key kEnter{13, 0}, kEsc{27, 0}, kBs{8, 0}, kClick{1, 0}, kHome{0, 71}, kEnd{0, 79},
    kLeft{0, 75}, kRight{0, 77}, kDel{0, 83};

TEST(PathEdit, EditingKeysAndTheEndOfTheEntry) {
  struct Case {
    const char* name;
    const char* start;
    std::vector<Key> keys;
    const char* text;
    size_t pos;
    bool done;
    bool escaped;
  };
  const Case cases[] = {
      {"Enter accepts the default", "c:\\taktwerk", {kEnter}, "c:\\taktwerk", 12, true, false},
      {"a click acts as Enter", "c:\\taktwerk", {kClick}, "c:\\taktwerk", 12, true, false},
      {"Enter on two characters is ignored",
       "c:\\taktwerk",
       {kBs, kBs, kBs, kBs, kBs, kBs, kBs, kBs, kBs, kEnter},
       "c:",
       3,
       false,
       false},
      {"Enter without :\\ is ignored", "taktwerk", {kEnter}, "taktwerk", 9, false, false},
      {"c:\\ is accepted", "c:\\x", {kBs, kEnter}, "c:\\", 4, true, false},
      {"Esc leaves", "c:\\taktwerk", {'x', kEsc}, "c:\\taktwerkx", 13, true, true},
      {"typing inserts at the cursor",
       "c:\\tw",
       {kLeft, kLeft, 'a', kEnd, 'z'},
       "c:\\atwz",
       8,
       false,
       false},
      {"Home, Del and Right", "c:\\tw", {kHome, kDel, kRight, 'd'}, ":d\\tw", 3, false, false},
      {"Backspace and Left at the first position do nothing",
       "c:\\",
       {kHome, kBs, kLeft},
       "c:\\",
       1,
       false,
       false},
      {"Del behind the text does nothing", "c:\\ab", {kDel}, "c:\\ab", 6, false, false},
      {"Right behind the text does nothing", "c:\\ab", {kRight}, "c:\\ab", 6, false, false},
      {"characters above 127 are taken", "c:\\", {0x94}, "c:\\\x94", 5, false, false},
      {"control characters are not", "c:\\", {9, 7}, "c:\\", 4, false, false},
      {"a trailing backslash of the default goes",
       "c:\\taktwerk\\",
       {},
       "c:\\taktwerk",
       12,
       false,
       false},
      {"a default of three characters keeps it", "a:\\", {}, "a:\\", 4, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PathEdit edit = StartPathEdit(c.start);
    for (const Key& k : c.keys) ApplyPathKey(edit, k.key, k.scan);
    EXPECT_EQ(edit.text, c.text);
    EXPECT_EQ(edit.pos, c.pos);
    EXPECT_EQ(edit.done, c.done);
    EXPECT_EQ(edit.escaped, c.escaped);
  }
}

TEST(PathEdit, The57thCharacterIsRefused) {
  PathEdit edit = StartPathEdit("c:\\");
  for (int i = 0; i < 60; ++i) ApplyPathKey(edit, 'a', 0);
  EXPECT_EQ(edit.text, "c:\\" + std::string(53, 'a'));
  EXPECT_EQ(edit.pos, 57u);
}

TEST(ProgressAfterFile, SevenFilesGrowBySixBlocks) {
  const uint16_t percents[] = {14, 29, 43, 57, 71, 86, 100};
  for (uint8_t i = 1; i <= 7; ++i) {
    SCOPED_TRACE(i);
    const ProgressFigures figures = ProgressAfterFile(i, 7);
    EXPECT_EQ(figures.blocks, i * 6);
    EXPECT_EQ(figures.percent, percents[i - 1]);
  }
}

TEST(ProgressAfterFile, HalvesGoAwayFromZero) {
  struct Case {
    uint8_t i, count;
    uint16_t blocks, percent;
  };
  const Case cases[] = {
      {1, 2, 23, 50},                 // 45 / 2 = 22.5 -> 23
      {1, 8, 6, 13},                  // 5.625 -> 6; 12.5 -> 13
      {1, 90, 1, 1},                  // 0.5 -> 1; 1.11 -> 1
      {1, 91, 0, 1},                  // 0.49 -> 0
      {3, 8, 18, 38},                 // 37.5 -> 38
      {1, 1, 45, 100}, {0, 0, 0, 0},  // no files: nothing to show
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.i) + " of " + std::to_string(c.count));
    const ProgressFigures figures = ProgressAfterFile(c.i, c.count);
    EXPECT_EQ(figures.blocks, c.blocks);
    EXPECT_EQ(figures.percent, c.percent);
  }
}

}  // namespace
}  // namespace installer
