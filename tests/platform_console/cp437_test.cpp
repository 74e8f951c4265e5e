#include "platform/testing.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, GlyphsOfTheCharacterSet) {
  struct Case {
    uint8_t code;
    const char* utf8;
  };
  const Case cases[] = {
      {0x00, " "}, {0x01, "☺"}, {0x18, "↑"}, {0x19, "↓"}, {0x1F, "▼"},
      {0x20, " "}, {'A', "A"},  {0x7F, "⌂"}, {0x81, "ü"}, {0x84, "ä"},
      {0x8E, "Ä"}, {0x94, "ö"}, {0x99, "Ö"}, {0x9A, "Ü"}, {0xE1, "ß"},
      {0xB3, "│"}, {0xC4, "─"}, {0xCD, "═"}, {0xC9, "╔"}, {0xDA, "┌"},
      {0xD9, "┘"}, {0xDB, "█"}, {0xB2, "▓"}, {0xFE, "■"}, {0xFF, "\u00A0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << int(c.code));
    EXPECT_EQ(platform::Cp437ToUtf8(std::string(1, static_cast<char>(c.code))), c.utf8);
  }
}

TEST(Cp437, EveryCodeButTheBlankZeroComesBack) {
  for (int code = 1; code < 256; ++code) {
    SCOPED_TRACE(testing::Message() << "code " << code);
    const std::string original(1, static_cast<char>(code));
    std::string back;
    ASSERT_TRUE(platform::Utf8ToCp437(platform::Cp437ToUtf8(original), back));
    EXPECT_EQ(back, original);
  }
}

TEST(Cp437, ControlCharactersAndAsciiConvertAsThemselves) {
  std::string out;
  ASSERT_TRUE(platform::Utf8ToCp437("A\r\n\tz", out));
  EXPECT_EQ(out, "A\r\n\tz");
}

TEST(Cp437, CharactersWithoutACodeAreReported) {
  std::string out;
  EXPECT_FALSE(platform::Utf8ToCp437("a€b", out));
  EXPECT_EQ(out, "ab");
  EXPECT_FALSE(platform::Utf8ToCp437("x\xC3", out));  // cut-off sequence
  EXPECT_EQ(out, "x");
  uint8_t code = 0;
  EXPECT_FALSE(platform::UnicodeToCp437(U'€', code));
  ASSERT_TRUE(platform::UnicodeToCp437(U'ß', code));
  EXPECT_EQ(code, 0xE1);
}

}  // namespace
