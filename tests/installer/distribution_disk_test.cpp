// The distribution disk that the build writes, and the check list format.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "installer/check_list.h"
#include "tests/support/test_machine.h"

namespace installer {
namespace {

std::vector<uint8_t> ReadDisk(const std::string& name) {
  std::ifstream in(testing_support::DistDir() + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

uint32_t Le32(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t Le16(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<uint16_t>(b[at] | (b[at + 1] << 8));
}

TEST(DistributionDisk, CheckListCoversTheOtherSixFiles) {
  const auto entries = ParseCheckList(ReadDisk("IC.DAT"));
  ASSERT_TRUE(entries.has_value());
  const char* const names[6] = {"INSTALLT.EXE", "DEMOTW.EXE",  "TAKTWERK.EXE",
                                "JUSTAKT.EXE",  "JUSTAKT.ICO", "LIESMICH.TXT"};
  ASSERT_EQ(entries->size(), 6u);
  CheckList list{true, *entries};
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ((*entries)[i].name, names[i]);
    const std::vector<uint8_t> bytes = ReadDisk(names[i]);
    const uint32_t crc =
        static_cast<uint32_t>(crc32(0, bytes.data(), static_cast<uInt>(bytes.size())));
    EXPECT_TRUE(CheckListAccepts(list, names[i], crc, static_cast<uint32_t>(bytes.size())));
    EXPECT_FALSE(CheckListAccepts(list, names[i], crc ^ 1, static_cast<uint32_t>(bytes.size())));
  }
}

// The installer's own CRC-32 must give zlib's value, also when fed block by block.
TEST(DistributionDisk, CheckValueIsZlibsCrc32) {
  struct Row {
    const char* name;
    std::string bytes;
  };
  std::string everyByte;
  for (int i = 0; i < 256; ++i) everyByte += static_cast<char>(i);
  const std::vector<uint8_t> readme = ReadDisk("LIESMICH.TXT");
  const Row rows[] = {
      {"empty", ""},
      {"check string", "123456789"},  // 0xCBF43926 in every table of CRC-32
      {"one zero byte", std::string(1, '\0')},
      {"every byte", everyByte},
      {"the readme", std::string(readme.begin(), readme.end())},
  };
  EXPECT_EQ(UpdateCheckValue(0, reinterpret_cast<const uint8_t*>("123456789"), 9), 0xCBF43926u);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto* data = reinterpret_cast<const uint8_t*>(row.bytes.data());
    const auto size = static_cast<uint32_t>(row.bytes.size());
    const auto zlib = static_cast<uint32_t>(crc32(0, data, static_cast<uInt>(size)));
    EXPECT_EQ(UpdateCheckValue(0, data, size), zlib);
    const uint32_t half = size / 3;
    EXPECT_EQ(UpdateCheckValue(UpdateCheckValue(0, data, half), data + half, size - half), zlib);
  }
}

TEST(DistributionDisk, ReadmeIsCodePage437WithCrLf) {
  const std::vector<uint8_t> text = ReadDisk("LIESMICH.TXT");
  const std::string s(text.begin(), text.end());
  size_t lines = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\n') {
      ++lines;
      EXPECT_TRUE(i > 0 && s[i - 1] == '\r') << "line " << lines;
    }
  }
  EXPECT_GT(lines, 100u);
  EXPECT_NE(s.find("Installationsprogramm"), std::string::npos);
  EXPECT_NE(s.find("/OA"), std::string::npos);
  EXPECT_NE(s.find("/W=<sec>"), std::string::npos);
  EXPECT_NE(s.find("Update einer fr\x81heren Version"), std::string::npos);  // ü as code 129
  EXPECT_EQ(s.find("\xC3"), std::string::npos);                              // no UTF-8 left
}

TEST(DistributionDisk, IconHasOne32x32ImageIn16Colours) {
  const std::vector<uint8_t> ico = ReadDisk("JUSTAKT.ICO");
  ASSERT_GE(ico.size(), 22u + 40u);
  EXPECT_EQ(Le16(ico, 0), 0);  // reserved
  EXPECT_EQ(Le16(ico, 2), 1);  // icon
  EXPECT_EQ(Le16(ico, 4), 1);  // one image
  EXPECT_EQ(ico[6], 32);
  EXPECT_EQ(ico[7], 32);
  EXPECT_EQ(ico[8], 16);
  EXPECT_EQ(Le16(ico, 12), 4);  // bits per pixel
  const uint32_t imageBytes = Le32(ico, 14), offset = Le32(ico, 18);
  EXPECT_EQ(offset, 22u);
  EXPECT_EQ(ico.size(), offset + imageBytes);
  EXPECT_EQ(Le32(ico, offset), 40u);               // BITMAPINFOHEADER
  EXPECT_EQ(Le32(ico, offset + 4), 32u);           // width
  EXPECT_EQ(Le32(ico, offset + 8), 64u);           // height of both masks
  EXPECT_EQ(Le16(ico, offset + 14), 4);            // bits per pixel
  EXPECT_EQ(imageBytes, 40u + 64u + 512u + 128u);  // header, palette, XOR, AND
  // The corners are transparent, the middle is not.
  const size_t andMask = offset + 40 + 64 + 512;
  EXPECT_EQ(ico[andMask] & 0x80, 0x80);
  EXPECT_EQ(ico[andMask + 16 * 4 + 2] & 0x80, 0);
}

TEST(CheckList, DamagedListsAreRefused) {
  struct Case {
    const char* name;
    std::string text;
    bool readable;
  };
  const Case cases[] = {
      {"one line", "LIESMICH.TXT 0289FF95 8308\r\n", true},
      {"lower-case hex", "A.EXE 0289ff95 1\r\n", true},
      {"empty", "", false},
      {"line without CR LF", "A.EXE 0289FF95 1", false},
      {"short hex", "A.EXE 289FF95 1\r\n", false},
      {"no size", "A.EXE 0289FF95\r\n", false},
      {"size with a letter", "A.EXE 0289FF95 12x\r\n", false},
      {"size beyond 32 bits", "A.EXE 0289FF95 4294967296\r\n", false},
      {"name too long", "ABCDEFGHI.EXE 0289FF95 1\r\n", false},
      {"twice the same name", "A.EXE 0289FF95 1\r\na.exe 0289FF95 1\r\n", false},
      {"binary", std::string("\0\xFF\r\n", 4), false},
      {"too long", std::string(5000, 'A') + "\r\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ParseCheckList(std::vector<uint8_t>(c.text.begin(), c.text.end())).has_value(),
              c.readable);
  }
  const CheckEntry entry{"JUSTAKT.ICO", 0x0A1B2C3D, 766};
  EXPECT_EQ(FormatCheckLine(entry), "JUSTAKT.ICO 0A1B2C3D 766\r\n");
}

}  // namespace
}  // namespace installer
