// Directory search with DOS wildcards, and removing directories.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;

// The names FindFirst and FindNext give, joined by blanks; the result code when the first fails.
std::string Found(const std::string& pattern, uint8_t attributes = 0) {
  platform::FileSearch search;
  int result = platform::FindFirst(pattern, attributes, search);
  if (result != platform::kOk) return "error " + std::to_string(result);
  std::string names;
  do {
    names += (names.empty() ? "" : " ") + search.found.name;
  } while ((result = platform::FindNext(search)) == platform::kOk);
  EXPECT_EQ(result, platform::kNoMoreFiles);
  return names;
}

class FileSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\n");
    machine_.WriteFile("config.sys", "FILES=30\r\n");
    machine_.WriteFile("README", "x");
    machine_.WriteFile("A.TXT", "12345");
    machine_.WriteFile("AB.TXT", "");
    machine_.WriteFile("ABC.TX", "");
    machine_.MakeDir("TAKTWERK");
    machine_.WriteFile("TAKTWERK/TAKTWERK.DAT", "1234567890");
    machine_.MakeDir("LEER");
  }
  TestMachine machine_;
};

TEST_F(FileSearchTest, WildcardsMatchAsDosMatchesEightThreeNames) {
  struct Case {
    const char* pattern;
    uint8_t attributes;
    const char* found;
  };
  const Case cases[] = {
      {"*.*", 0, "A.TXT AB.TXT ABC.TX AUTOEXEC.BAT CONFIG.SYS README"},
      {"*.*", platform::kAttrDirectory,
       "A.TXT AB.TXT ABC.TX AUTOEXEC.BAT CONFIG.SYS LEER README TAKTWERK"},
      {"*", 0, "README"},
      {"?.TXT", 0, "A.TXT"},
      {"??.TXT", 0, "A.TXT AB.TXT"},
      {"A*.TX?", 0, "A.TXT AB.TXT ABC.TX"},
      {"a*.t*", 0, "A.TXT AB.TXT ABC.TX"},
      {"*.?at", 0, "AUTOEXEC.BAT"},
      {"Config.Sys", 0, "CONFIG.SYS"},
      {"C:\\TAKTWERK\\*.DAT", 0, "TAKTWERK.DAT"},
      {"TAKTWERK\\*.*", platform::kAttrDirectory, ". .. TAKTWERK.DAT"},
      {"..\\..\\*.BAT", 0, "AUTOEXEC.BAT"},  // no path leaves the drive
      {"TAKTWERK", 0, "error 2"},            // a directory is found only when asked for
      {"TAKTWERK", platform::kAttrDirectory, "TAKTWERK"},
      {"*.EXE", 0, "error 2"},
      {"LEER\\*.*", 0, "error 2"},
      {"FEHLT\\*.*", 0, "error 3"},
      {"Q:\\*.*", 0, "error 3"},
  };
  RunOn(machine_, [&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.pattern);
      EXPECT_EQ(Found(c.pattern, c.attributes), c.found);
    }
  });
}

TEST_F(FileSearchTest, EntriesTellSizeStampAndAttributes) {
  machine_.WriteFile("NUR.LES", "abc");
  chmod(machine_.HostPath("NUR.LES").c_str(), 0444);
  RunOn(machine_, [] {
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\NEU.DAT", file), platform::kOk);
    uint32_t written = 0;
    ASSERT_EQ(platform::WriteBlock(file, "abcdefg", 7, written), platform::kOk);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    platform::FileSearch search;
    ASSERT_EQ(platform::FindFirst("NEU.DAT", 0, search), platform::kOk);
    EXPECT_EQ(search.found.size, 7u);
    platform::Date date;
    platform::Time time;
    platform::UnpackStamp(search.found.stamp, date, time);
    EXPECT_EQ(platform::FormatClockText(date, time), "1996-05-10 14:05:00.00");
    EXPECT_EQ(search.found.attributes, platform::kAttrArchive);
    ASSERT_EQ(platform::FindFirst("NUR.LES", 0, search), platform::kOk);
    EXPECT_EQ(search.found.attributes, platform::kAttrReadOnly);
    ASSERT_EQ(platform::FindFirst("TAKTWERK", platform::kAttrDirectory, search), platform::kOk);
    EXPECT_EQ(search.found.attributes, platform::kAttrDirectory);
  });
}

TEST_F(FileSearchTest, RemoveDirectoryTakesOnlyEmptyDirectoriesElsewhere) {
  machine_.MakeDir("LEER/UNTEN");
  struct Case {
    const char* path;
    int result;
  };
  const Case cases[] = {
      {"\\TAKTWERK", platform::kAccessDenied},  // not empty
      {"C:\\", platform::kAccessDenied},        // a root
      {"C:\\LEER\\..", platform::kAccessDenied},
      {"\\A.TXT", platform::kPathNotFound},  // a file
      {"\\FEHLT", platform::kPathNotFound},
      {"C:\\LEER", platform::kAccessDenied},  // holds the current directory
      {".", platform::kAccessDenied},         // the current directory
      {"\\leer\\unten", platform::kAccessDenied},
  };
  RunOn(machine_, [&] {
    ASSERT_EQ(platform::ChangeDirectory("C:\\LEER\\UNTEN"), platform::kOk);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      EXPECT_EQ(platform::RemoveDirectory(c.path), c.result);
    }
    ASSERT_EQ(platform::ChangeDirectory("\\"), platform::kOk);
    EXPECT_EQ(platform::RemoveDirectory("leer\\unten"), platform::kOk);
    EXPECT_EQ(platform::RemoveDirectory("C:\\Leer"), platform::kOk);
  });
  EXPECT_FALSE(machine_.Exists("LEER"));
  EXPECT_TRUE(machine_.Exists("TAKTWERK/TAKTWERK.DAT"));
}

}  // namespace
