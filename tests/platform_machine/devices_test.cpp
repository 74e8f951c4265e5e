// DOS's devices in every directory and its 8.3 names, at every file service.

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/testing.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;
namespace fs = std::filesystem;
namespace internal = platform::internal;

TEST(DosNames, LongNamesAreCutAsDosCutsThem) {
  struct Case {
    const char* spelled;
    const char* cut;  // nullptr: no name
  };
  const Case cases[] = {
      {"TAKTWERK.DAT", "TAKTWERK.DAT"},
      {"LANGERVERZEICHNIS", "LANGERVE"},
      {"langerverzeichnis", "langerve"},  // the spelling stays
      {"BRIEFKOPF.TEXT", "BRIEFKOP.TEX"},
      {"A.TEXT", "A.TEX"},
      {"ABC.", "ABC"},                      // a dot with nothing after it goes
      {"LANGERVERZ*.TXT", "LANGERVE.TXT"},  // the pattern's rest is beyond the eighth
      {"*.*", "*.*"},
      {"????????.???", "????????.???"},
      {".PROFILE", nullptr},
      {"A.B.C", nullptr},
      {"", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spelled);
    platform::Text cut = "unchanged";
    EXPECT_EQ(internal::CutToDosName(c.spelled, cut), c.cut != nullptr);
    if (c.cut) {
      EXPECT_EQ(cut, c.cut);
    }
  }
}

TEST(DosNames, DeviceNamesWhateverTheirExtension) {
  struct Case {
    const char* name;
    internal::Device device;
  };
  const Case cases[] = {
      {"NUL", internal::Device::kNul},     {"nul.txt", internal::Device::kNul},
      {"CON", internal::Device::kConsole}, {"Con.Bat", internal::Device::kConsole},
      {"PRN", internal::Device::kNul},     {"AUX", internal::Device::kNul},
      {"LPT1", internal::Device::kNul},    {"LPT3.DOC", internal::Device::kNul},
      {"COM1", internal::Device::kNul},    {"COM4", internal::Device::kNul},
      {"NULL", internal::Device::kNone},   {"CONFIG.SYS", internal::Device::kNone},
      {"LPT4", internal::Device::kNone},   {"COM", internal::Device::kNone},
      {"X.NUL", internal::Device::kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(internal::DeviceOf(c.name), c.device);
  }
}

class Devices : public ::testing::Test {
 protected:
  void SetUp() override { machine_.MakeDir("TEMP"); }
  TestMachine machine_;
};

TEST_F(Devices, AreInEveryDirectoryThatExists) {
  struct Case {
    const char* path;
    int opened, created, found;  // the answers of OpenFile, CreateFile and FindFirst
  };
  const Case cases[] = {
      {"NUL", platform::kOk, platform::kOk, platform::kOk},
      {"C:\\TEMP\\NUL", platform::kOk, platform::kOk, platform::kOk},
      {"c:\\temp\\nul.txt", platform::kOk, platform::kOk, platform::kOk},
      {"C:\\TEMP\\..\\CON", platform::kOk, platform::kOk, platform::kOk},
      {"C:\\TEMP\\LPT1.DOC", platform::kOk, platform::kOk, platform::kOk},
      {"COM1", platform::kOk, platform::kOk, platform::kOk},
      {"C:\\NOPE\\NUL", platform::kPathNotFound, platform::kPathNotFound, platform::kPathNotFound},
      {"C:\\NUL\\X.TXT", platform::kPathNotFound, platform::kPathNotFound, platform::kPathNotFound},
      {"Q:\\NUL", platform::kPathNotFound, platform::kPathNotFound, platform::kPathNotFound},
  };
  RunOn(machine_, [&cases] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.path);
      platform::File file;
      EXPECT_EQ(platform::OpenFile(c.path, platform::FileAccess::kRead, file), c.opened);
      if (file.handle >= 0) {
        EXPECT_EQ(platform::CloseFile(file), platform::kOk);
      }
      EXPECT_EQ(platform::CreateFile(c.path, file), c.created);
      if (file.handle >= 0) {
        EXPECT_EQ(platform::CloseFile(file), platform::kOk);
      }
      platform::FileSearch search;
      EXPECT_EQ(platform::FindFirst(c.path, 0, search), c.found);
      if (c.found == platform::kOk) {
        EXPECT_EQ(search.found.attributes, platform::kAttrDevice);
        EXPECT_EQ(search.found.size, 0u);
        EXPECT_EQ(platform::FindNext(search), platform::kNoMoreFiles);
      }
    }
    platform::FileSearch search;
    ASSERT_EQ(platform::FindFirst("C:\\TEMP\\NUL.TXT", 0, search), platform::kOk);
    EXPECT_EQ(search.found.name, "NUL");
  });
  EXPECT_TRUE(fs::is_empty(machine_.HostPath("TEMP")));  // no host file is ever made
  EXPECT_FALSE(machine_.Exists("NUL"));
  EXPECT_FALSE(machine_.Exists("COM1"));
}

TEST_F(Devices, SwallowWritesReadAsEmptyAndAreNoFiles) {
  machine_.WriteFile("TEMP/X.TXT", "x");
  RunOn(machine_, [] {
    for (const char* path : {"NUL", "C:\\TEMP\\PRN", "AUX", "LPT2", "COM3"}) {
      SCOPED_TRACE(path);
      platform::File file;
      ASSERT_EQ(platform::OpenFile(path, platform::FileAccess::kReadWrite, file), platform::kOk);
      uint32_t count = 0;
      EXPECT_EQ(platform::WriteBlock(file, "abc", 3, count), platform::kOk);
      EXPECT_EQ(count, 3u);
      char buffer[8];
      EXPECT_EQ(platform::ReadBlock(file, buffer, sizeof buffer, count), platform::kOk);
      EXPECT_EQ(count, 0u);
      uint32_t size = 7;
      EXPECT_EQ(platform::SeekFile(file, 100), platform::kOk);
      EXPECT_EQ(platform::GetFileSize(file, size), platform::kOk);
      EXPECT_EQ(size, 0u);
      EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    }
    EXPECT_EQ(platform::DeleteFile("C:\\TEMP\\NUL"), platform::kAccessDenied);
    EXPECT_EQ(platform::RenameFile("C:\\TEMP\\X.TXT", "C:\\TEMP\\PRN"), platform::kAccessDenied);
    EXPECT_EQ(platform::RenameFile("C:\\TEMP\\CON", "C:\\TEMP\\Y.TXT"), platform::kAccessDenied);
    EXPECT_EQ(platform::MakeDirectory("C:\\TEMP\\AUX"), platform::kAccessDenied);
    EXPECT_EQ(platform::ChangeDirectory("C:\\TEMP\\NUL"), platform::kPathNotFound);
    EXPECT_EQ(platform::RemoveDirectory("C:\\TEMP\\NUL"), platform::kPathNotFound);
    EXPECT_EQ(platform::RunChildProgram("C:\\TEMP\\NUL", ""), platform::kFileNotFound);
    EXPECT_EQ(platform::SearchFile("NUL", "C:\\TEMP"), "");
  });
  EXPECT_EQ(testing_support::HostFileText(machine_.HostPath("TEMP/X.TXT")), "x");
}

TEST_F(Devices, ConWritesToTheScreenWithTabStopsEveryEightColumns) {
  const platform::RunResult result = RunOn(machine_, [] {
    platform::File con;
    ASSERT_EQ(platform::CreateFile("C:\\TEMP\\CON", con), platform::kOk);
    const std::string text = "a\tb\r\n12345678\tc\r\n1234567\td\t|";
    uint32_t written = 0;
    ASSERT_EQ(platform::WriteBlock(con, text.data(), static_cast<uint32_t>(text.size()), written),
              platform::kOk);
    EXPECT_EQ(written, text.size());
    ASSERT_EQ(platform::CloseFile(con), platform::kOk);
  });
  EXPECT_EQ(testing_support::Row(result, 1), "a       b");
  EXPECT_EQ(testing_support::Row(result, 2), "12345678        c");
  EXPECT_EQ(testing_support::Row(result, 3), "1234567 d       |");
}

TEST_F(Devices, ConReadsALineFromTheKeyboardAsDosCooksIt) {
  // "→" is code page 437's 26: Ctrl-Z.
  struct Case {
    const char* keys;
    const char* bytes;  // of the line read
    const char* shown;  // on the first rows
  };
  const Case cases[] = {
      {"ab<BS>c<Enter>", "ac\r\n", "ac\n"},
      {"a<Tab>b<Enter>", "a\tb\r\n", "a       b\n"},
      {"x\xE2\x86\x92<Enter>", "x\x1A\r\n", "x^Z\n"},
      {"x\xE2\x86\x92<BS>y<Enter>", "xy\r\n", "xy\n"},
      {"ab<Esc>c<Enter>", "c\r\n", "ab\\\nc\n"},
      {"<BS><Up>z<Enter>", "z\r\n", "z\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string line;
    const platform::RunResult result = RunOn(machine_.Options("C:\\TEST.EXE", c.keys), [&line] {
      platform::File con;
      ASSERT_EQ(platform::OpenFile("CON", platform::FileAccess::kRead, con), platform::kOk);
      // The line comes in pieces as the reads ask for them.
      for (char piece[2]; line.empty() || line.back() != '\n';) {
        uint32_t got = 0;
        ASSERT_EQ(platform::ReadBlock(con, piece, sizeof piece, got), platform::kOk);
        ASSERT_GT(got, 0u);
        line.append(piece, got);
      }
      ASSERT_EQ(platform::CloseFile(con), platform::kOk);
    });
    EXPECT_EQ(line, c.bytes);
    EXPECT_EQ(result.screen.substr(0, std::string(c.shown).size()), c.shown);
  }
}

// CON's lines come from DOS's buffered line input: the line typed before is the template of the
// next. Both are the run's: a run after it in the same process starts without a template, and
// the bytes of a line that a run left unread are not the next run's.
TEST_F(Devices, ConsLinesHaveTheTemplateOfTheRunsLastLine) {
  // Reads of these sizes, one after another.
  const auto read = [](std::vector<uint32_t> sizes) {
    std::string bytes;
    platform::File con;
    EXPECT_EQ(platform::OpenFile("CON", platform::FileAccess::kRead, con), platform::kOk);
    for (const uint32_t size : sizes) {
      char piece[64];
      uint32_t got = 0;
      EXPECT_EQ(platform::ReadBlock(con, piece, size, got), platform::kOk);
      bytes.append(piece, got);
    }
    EXPECT_EQ(platform::CloseFile(con), platform::kOk);
    return bytes;
  };
  std::string bytes;
  RunOn(machine_.Options("C:\\TEST.EXE", "abc<Enter><F1><F1>X<F3><Enter>"), [&] {
    bytes = read({1, 64, 2});
  });
  EXPECT_EQ(bytes, "abc\r\nab");
  RunOn(machine_.Options("C:\\TEST.EXE", "<F3>z<Enter>"), [&] { bytes = read({64}); });
  EXPECT_EQ(bytes, "z\r\n");
}

TEST_F(Devices, EveryFileServiceCutsNamesTo8Point3) {
  RunOn(machine_, [] {
    ASSERT_EQ(platform::MakeDirectory("C:\\LANGERVERZEICHNIS"), platform::kOk);
    ASSERT_EQ(platform::ChangeDirectory("C:\\LangerVerzeichnisXY"), platform::kOk);
    platform::Text current;
    ASSERT_EQ(platform::GetCurrentDirectory(0, current), platform::kOk);
    EXPECT_EQ(current, "C:\\LANGERVE");
    platform::File file;
    ASSERT_EQ(platform::CreateFile("BRIEFKOPF.TEXT", file), platform::kOk);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    ASSERT_EQ(platform::OpenFile("C:\\LANGERVERZ\\BRIEFKOPFBOGEN.TEXTE",
                                 platform::FileAccess::kRead, file),
              platform::kOk);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    ASSERT_EQ(platform::RenameFile("BRIEFKOPF.TEXT", "NEUERNAME.TEXT"), platform::kOk);
    EXPECT_EQ(platform::SearchFile("NEUERNAMEN.TEXTE", ""), "NEUERNAMEN.TEXTE");
    platform::FileSearch search;
    ASSERT_EQ(platform::FindFirst("NEUERNAMEN.T*", 0, search), platform::kOk);
    EXPECT_EQ(search.found.name, "NEUERNAM.TEX");
    ASSERT_EQ(platform::ChangeDirectory("C:\\"), platform::kOk);
    EXPECT_EQ(platform::MakeDirectory("C:\\LANGERVERZWEIG"),
              platform::kAccessDenied);  // it is LANGERVE
    EXPECT_EQ(platform::DeleteFile("C:\\LANGERVERZEICHNIS\\NEUERNAMEXYZ.TEXTXYZ"), platform::kOk);
    EXPECT_EQ(platform::RemoveDirectory("C:\\LANGERVERZEICHNIS"), platform::kOk);
    EXPECT_EQ(platform::CreateFile("C:\\A.B.C", file), platform::kPathNotFound);
  });
  EXPECT_FALSE(machine_.Exists("LANGERVE"));
}

TEST_F(Devices, HostNamesDosCouldNotHaveMadeAreNotFound) {
  for (const char* name : {"OK.TXT", "LANGERNAME.TXT", "NAME.LONG", "nul", "Con.txt", "a.b.c"}) {
    machine_.WriteFile(std::string("TEMP/") + name, "x");
  }
  machine_.MakeDir("TEMP/LANGERORDNER");
  RunOn(machine_, [] {
    platform::FileSearch search;
    ASSERT_EQ(platform::FindFirst("C:\\TEMP\\*.*", platform::kAttrDirectory, search),
              platform::kOk);
    std::string names;
    do {
      names += search.found.name + " ";
    } while (platform::FindNext(search) == platform::kOk);
    EXPECT_EQ(names, ". .. OK.TXT ");
    platform::File file;
    EXPECT_EQ(platform::OpenFile("C:\\TEMP\\LANGERNAME.TXT", platform::FileAccess::kRead, file),
              platform::kFileNotFound);  // it is LANGERNA.TXT, which is not there
  });
}

}  // namespace
