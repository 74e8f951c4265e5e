#include "installer/autoexec_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace installer {
namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }
std::string Str(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

TEST(ContainsWord, CountsOnlyWholeWordsBetweenSeparators) {
  struct Case {
    const char* keyword;
    const char* line;
    bool expected;
  };
  const Case cases[] = {
      {"WIN", "WIN", true},
      {"WIN", "WIN /3", true},
      {"WIN", "C:\\WINDOWS\\WIN.COM", true},  // only the second occurrence counts
      {"WIN", "SET WINDIR=C:\\WINDOWS", false},
      {"NC", "C:\\NC\\NC", true},
      {"NC", "C:\\UTIL\\SYNC.EXE", false},
      {"NC", "NC:", true},
      {"WIN", "XWIN", false},
      {"WIN", "WINX", false},
      {"WIN", "", false},
      {"TAKTWERK", "C:\\TAKTWERK\\TAKTWERK.EXE /OA", true},
      {"TAKTWERK", "C:\\TAKTWERKS\\X.EXE", false},
      {"DOSSHELL", "C:/DOSSHELL", false},  // a slash before the word does not count
      {"PCTOOLS", "CALL PCTOOLS", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + " in \"" + c.line + "\"");
    EXPECT_EQ(ContainsWord(c.keyword, c.line), c.expected);
  }
}

const std::string kBlock =
    "\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\n"
    "c:\\taktwerk\\Taktwerk.exe\r\n"
    "rem ***************************************\r\n\r\n";

struct Outcome {
  std::string kind;  // "insert", "entry", "too big", "failed"
  std::string text;  // the new file for "insert"
};

Outcome Plan(const std::string& file, const std::string& targetDir = "c:\\taktwerk",
             bool hideInfo = false) {
  TextReader scanReader = MemoryText(Bytes(file));
  const AutoexecScan scan = ScanAutoexec(scanReader);
  if (scan.failed) return {"failed", ""};
  if (scan.entryFound) return {"entry", ""};
  TextReader rewriteReader = MemoryText(Bytes(file));
  const AutoexecBuffer buffer = FillAutoexecBuffer(rewriteReader, scan.insertAfter);
  if (buffer.full) return {"too big", ""};
  return {"insert", Str(ComposeAutoexec(buffer, InsertedBlock(targetDir, hideInfo)))};
}

// A file of exactly `size` bytes: ECHO OFF, then remark lines (which never take the entry).
std::string FileOfSize(size_t size) {
  std::string file = "ECHO OFF\r\n";
  while (file.size() + 11 + 5 <= size) file += "REM 45678\r\n";
  file += "REM" + std::string(size - file.size() - 5, 'x') + "\r\n";
  return file;
}

TEST(AutoexecPlacement, NewFileBytesForSmallFixtures) {
  const std::string big = FileOfSize(10239);
  struct Case {
    const char* name;
    std::string file;
    Outcome expected;
  };
  const Case cases[] = {
      {"PATH line does not count, the last line does",
       "ECHO OFF\r\nPROMPT\r\nPATH C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n",
       {"insert", "ECHO OFF\r\nPROMPT\r\nPATH C:\\DOS\r\nSET TEMP=C:\\TEMP\r\n" + kBlock}},
      {"keyboard and mouse pair ends the search",
       "@ECHO OFF\r\nPROMPT $P$G\r\nKEYB GR,,C:\\DOS\\KEYBOARD.SYS\r\nSET TEMP=C:\\TEMP\r\n"
       "C:\\DOS\\MOUSE.COM\r\nSET BLASTER=A220\r\nVER\r\n",
       {"insert",
        "@ECHO OFF\r\nPROMPT $P$G\r\nKEYB GR,,C:\\DOS\\KEYBOARD.SYS\r\nSET TEMP=C:\\TEMP\r\n"
        "C:\\DOS\\MOUSE.COM\r\n" +
            kBlock + "SET BLASTER=A220\r\nVER\r\n"}},
      {"WIN in line 6 takes the entry before it",
       "A\r\nB\r\nC\r\nD\r\nE\r\nWIN\r\nF\r\nG\r\n",
       {"insert", "A\r\nB\r\nC\r\nD\r\nE\r\n" + kBlock + "WIN\r\nF\r\nG\r\n"}},
      {"WIN in line 1 puts the block at the start",
       "WIN\r\nECHO OFF\r\n",
       {"insert", kBlock + "WIN\r\nECHO OFF\r\n"}},
      {"lower-case win counts and stays lower case",
       "echo off\r\nwin\r\n",
       {"insert", "echo off\r\n" + kBlock + "win\r\n"}},
      {"last line without CR LF",
       "ECHO OFF\r\nSET X=1",
       {"insert", "ECHO OFF\r\nSET X=1" + kBlock}},
      {"a remark naming the corrector is no entry",
       "rem c:\\taktwerk\\taktwerk.exe\r\nECHO OFF\r\n",
       {"insert", "rem c:\\taktwerk\\taktwerk.exe\r\nECHO OFF\r\n" + kBlock}},
      {"existing entry", "ECHO OFF\r\nC:\\TAKTWERK\\TAKTWERK.EXE /OA\r\nWIN\r\n", {"entry", ""}},
      {"entry at the end of a 100-character line",
       "SET X=" + std::string(81, 'y') + " TAKTWERK.EXE\r\n",
       {"entry", ""}},
      {"only PATH and REM lines",
       "PATH C:\\DOS\r\nREM\r\n",
       {"insert", kBlock + "PATH C:\\DOS\r\nREM\r\n"}},
      {"empty file", "", {"insert", kBlock}},
      {"NC as a shell",
       "ECHO OFF\r\nC:\\NC\\NC\r\n",
       {"insert", "ECHO OFF\r\n" + kBlock + "C:\\NC\\NC\r\n"}},
      {"SYNC is no shell", "C:\\UTIL\\SYNC.EXE\r\n", {"insert", "C:\\UTIL\\SYNC.EXE\r\n" + kBlock}},
      {"text after Ctrl-Z is dropped",
       "ECHO OFF\r\n\x1A"
       "GARBAGE\r\n",
       {"insert", "ECHO OFF\r\n" + kBlock}},
      {"line feeds alone end lines too",
       "ECHO OFF\nSET A=1\nWIN\nSET B=2\n",
       {"insert", "ECHO OFF\nSET A=1\n" + kBlock + "WIN\nSET B=2\n"}},
      {"carriage returns alone end lines too",
       "A\rWIN\rB\r",
       {"insert", "A\r" + kBlock + "WIN\rB\r"}},
      {"binary bytes are carried over",
       std::string("A\0\xFF\r\nB\x07\r\n", 8),
       {"insert", std::string("A\0\xFF\r\nB\x07\r\n", 8) + kBlock}},
      {"10239 bytes are handled", big, {"insert", "ECHO OFF\r\n" + kBlock + big.substr(10)}},
      {"10240 bytes are too big", FileOfSize(10240), {"too big", ""}},
      {"a 10 MB line is too big", "ECHO " + std::string(10 << 20, 'x') + "\r\n", {"too big", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Outcome got = Plan(c.file);
    EXPECT_EQ(got.kind, c.expected.kind);
    EXPECT_EQ(got.text, c.expected.text);
  }
  ASSERT_EQ(big.size(), 10239u);
  ASSERT_EQ(FileOfSize(10240).size(), 10240u);
}

TEST(AutoexecPlacement, BlockCarriesTheTargetAsEnteredAndTheOption) {
  EXPECT_EQ(Plan("ECHO OFF\r\n", "D:\\Uhr\\Tw", true).text,
            "ECHO OFF\r\n\r\nrem *** Taktwerk-Install hat eingef\x81gt: ***\r\n"
            "D:\\Uhr\\Tw\\Taktwerk.exe /oa\r\n"
            "rem ***************************************\r\n\r\n");
}

TEST(AutoexecPlacement, ScanLooksAtTheFirst255CharactersOfALine) {
  // The corrector's name beyond column 255 is not seen.
  EXPECT_EQ(Plan("SET X=" + std::string(260, 'y') + " TAKTWERK.EXE\r\n").kind, "insert");
}

TEST(AutoexecPlacement, AReadFailureIsReported) {
  TextReader reader;
  int calls = 0;
  reader.next = [&calls](uint8_t& byte) {
    if (++calls > 3) return ByteRead::kFailed;
    byte = 'A';
    return ByteRead::kByte;
  };
  EXPECT_TRUE(ScanAutoexec(reader).failed);
}

}  // namespace
}  // namespace installer
