// DOS paths on the machine's drives: case, current directories, '..' at the root, names the
// host cannot hold, symbolic links, invalid and mounted drives, SearchFile, the capitals.

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;
namespace fs = std::filesystem;

std::string ReadDosFile(const std::string& path, int& result) {
  platform::File file;
  result = platform::OpenFile(path, platform::FileAccess::kRead, file);
  if (result != platform::kOk) return {};
  char buffer[64];
  uint32_t got = 0;
  EXPECT_EQ(platform::ReadBlock(file, buffer, sizeof buffer, got), platform::kOk);
  EXPECT_EQ(platform::CloseFile(file), platform::kOk);
  return std::string(buffer, got);
}

TEST(DosPath, NamesCompareWithoutRegardToCase) {
  TestMachine machine;
  machine.WriteFile("Taktwerk/Taktwerk.dat", "record");
  RunOn(machine, [] {
    for (const char* path :
         {"C:\\TAKTWERK\\TAKTWERK.DAT", "c:\\taktwerk\\taktwerk.dat", "C:/TaktWerk/TAKTWERK.Dat"}) {
      SCOPED_TRACE(path);
      int result = -1;
      EXPECT_EQ(ReadDosFile(path, result), "record");
      EXPECT_EQ(result, platform::kOk);
    }
    // Creating under another spelling truncates the same file; no second one appears.
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\TAKTWERK\\TAKTWERK.DAT", file), platform::kOk);
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
  });
  EXPECT_TRUE(machine.Exists("Taktwerk/Taktwerk.dat"));
  EXPECT_FALSE(machine.Exists("Taktwerk/TAKTWERK.DAT"));
  EXPECT_TRUE(machine.ReadFile("Taktwerk/Taktwerk.dat").empty());
}

TEST(DosPath, NewFilesGetTheNameAsSpelledInUtf8AndUmlautsMatchTheirCapitals) {
  TestMachine machine;
  RunOn(machine, [] {
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\NeuDatei.Txt", file), platform::kOk);
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    ASSERT_EQ(platform::CreateFile("C:\\M\x94hre.TXT", file), platform::kOk);  // ö
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    int result = -1;
    ReadDosFile("C:\\M\x99HRE.TXT", result);  // Ö
    EXPECT_EQ(result, platform::kOk);
  });
  EXPECT_TRUE(machine.Exists("NeuDatei.Txt"));
  EXPECT_TRUE(machine.Exists("M\xC3\xB6hre.TXT"));
}

TEST(DosPath, DotDotStaysAtTheDriveRoot) {
  TestMachine machine;
  machine.MakeDir("TAKTWERK");
  RunOn(machine, [] {
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\..\\..\\ESCAPE.TXT", file), platform::kOk);
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    struct Case {
      const char* change;
      const char* current;
    };
    const Case cases[] = {
        {"C:\\..", "C:\\"},
        {"C:\\TAKTWERK", "C:\\TAKTWERK"},
        {"..\\..\\..", "C:\\"},
        {"taktwerk\\.", "C:\\TAKTWERK"},
        {"\\TAKTWERK\\..\\TAKTWERK", "C:\\TAKTWERK"},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.change);
      EXPECT_EQ(platform::ChangeDirectory(c.change), platform::kOk);
      platform::Text current;
      ASSERT_EQ(platform::GetCurrentDirectory(0, current), platform::kOk);
      EXPECT_EQ(current, c.current);
    }
  });
  EXPECT_TRUE(machine.Exists("ESCAPE.TXT"));
  EXPECT_FALSE(fs::exists(fs::path(machine.dir()) / "ESCAPE.TXT"));
}

TEST(DosPath, RelativePathsFollowTheDrivesCurrentDirectory) {
  TestMachine machine;
  machine.WriteFile("TAKTWERK/X.DAT", "in taktwerk");
  machine.WriteFile("X.DAT", "at the root");
  RunOn(machine, [] {
    ASSERT_EQ(platform::ChangeDirectory("C:\\TAKTWERK"), platform::kOk);
    int result = -1;
    EXPECT_EQ(ReadDosFile("X.DAT", result), "in taktwerk");
    EXPECT_EQ(ReadDosFile("C:X.DAT", result), "in taktwerk");
    EXPECT_EQ(ReadDosFile("\\X.DAT", result), "at the root");
    EXPECT_EQ(ReadDosFile("..\\X.DAT", result), "at the root");
    EXPECT_EQ(platform::ChangeDirectory("C:\\NOPE"), platform::kPathNotFound);
    EXPECT_EQ(platform::ChangeDirectory("C:\\TAKTWERK\\X.DAT"), platform::kPathNotFound);
    platform::Text current;
    EXPECT_EQ(platform::GetCurrentDirectory(3, current), platform::kOk);
    EXPECT_EQ(current, "C:\\TAKTWERK");
  });
}

TEST(DosPath, NamesTheHostOrDosCannotHoldAreRefused) {
  TestMachine machine;
  const char* names[] = {"C:\\A*B.TXT",
                         "C:\\A?.TXT",
                         "C:\\A<B.TXT",
                         "C:\\A>B.TXT",
                         "C:\\A|B.TXT",
                         "C:\\A\"B.TXT",
                         "C:\\A:B.TXT",
                         "C:\\A\x01"
                         "B.TXT",
                         "C:\\A\x1F"
                         "B.TXT"};
  RunOn(machine, [&names] {
    for (const char* name : names) {
      SCOPED_TRACE(name);
      platform::File file;
      EXPECT_EQ(platform::CreateFile(name, file), platform::kPathNotFound);
      EXPECT_EQ(platform::OpenFile(name, platform::FileAccess::kRead, file),
                platform::kFileNotFound);
      EXPECT_EQ(platform::MakeDirectory(name), platform::kPathNotFound);
    }
    platform::File file;
    EXPECT_EQ(platform::CreateFile("C:\\BAD*DIR\\X.TXT", file), platform::kPathNotFound);
  });
  EXPECT_TRUE(fs::is_empty(machine.HostPath("")));
}

TEST(DosPath, SymbolicLinksCountAsMissingSoNothingOutsideTheDrivesIsReached) {
  TestMachine machine;
  TestMachine outside;  // another directory of the host
  outside.WriteFile("SECRET.TXT", "secret");
  ASSERT_EQ(symlink(outside.HostPath("").c_str(), machine.HostPath("LINK").c_str()), 0);
  ASSERT_EQ(symlink(outside.HostPath("SECRET.TXT").c_str(), machine.HostPath("OUT.TXT").c_str()),
            0);
  RunOn(machine, [] {
    int result = -1;
    EXPECT_EQ(ReadDosFile("C:\\LINK\\SECRET.TXT", result), "");
    EXPECT_EQ(result, platform::kPathNotFound);
    EXPECT_EQ(ReadDosFile("C:\\OUT.TXT", result), "");
    EXPECT_EQ(result, platform::kFileNotFound);
    EXPECT_EQ(platform::ChangeDirectory("C:\\LINK"), platform::kPathNotFound);
    platform::File file;
    EXPECT_EQ(platform::CreateFile("C:\\OUT.TXT", file), platform::kAccessDenied);
    EXPECT_EQ(platform::CreateFile("C:\\LINK\\NEW.TXT", file), platform::kPathNotFound);
    EXPECT_EQ(platform::SearchFile("OUT.TXT", "C:\\LINK"), "");
  });
  auto secret = outside.ReadFile("SECRET.TXT");
  EXPECT_EQ(std::string(secret.begin(), secret.end()), "secret");
  EXPECT_FALSE(outside.Exists("NEW.TXT"));
}

TEST(DosPath, DrivesThatAreNeitherPresentNorMountedAreInvalid) {
  TestMachine machine;
  TestMachine disk;  // a host folder to mount as A:
  disk.WriteFile("INSTALLT.EXE", "program");
  platform::RunOptions options = machine.Options("C:\\TEST.EXE");
  options.mounts.push_back({'A', disk.HostPath("")});
  machine_tests::RunOn(options, [] {
    EXPECT_EQ(platform::DiskFree(4), -1);  // D:
    EXPECT_EQ(platform::DiskFree(27), -1);
    EXPECT_GE(platform::DiskFree(1), 0);  // the mounted A:
    EXPECT_EQ(platform::ChangeDirectory("D:"), platform::kInvalidDrive);
    EXPECT_EQ(platform::ChangeDirectory("D:\\"), platform::kInvalidDrive);
    platform::Text current;
    EXPECT_EQ(platform::GetCurrentDirectory(4, current), platform::kInvalidDrive);
    platform::File file;
    EXPECT_EQ(platform::OpenFile("D:\\X.DAT", platform::FileAccess::kRead, file),
              platform::kPathNotFound);
    EXPECT_EQ(platform::CreateFile("D:\\X.DAT", file), platform::kPathNotFound);

    int result = -1;
    EXPECT_EQ(ReadDosFile("a:\\installt.exe", result), "program");
    ASSERT_EQ(platform::ChangeDirectory("A:"), platform::kOk);
    ASSERT_EQ(platform::GetCurrentDirectory(0, current), platform::kOk);
    EXPECT_EQ(current, "A:\\");
    EXPECT_EQ(ReadDosFile("INSTALLT.EXE", result), "program");
  });
}

TEST(SearchFile, TriesTheCurrentDirectoryFirstThenTheListAndSkipsDirectories) {
  struct Case {
    const char* name;
    std::vector<std::string> files;  // on drive C:
    std::vector<std::string> dirs;
    const char* found;
  };
  const Case cases[] = {
      {"in both places", {"TAKTWERK.DAT", "TAKTWERK/TAKTWERK.DAT"}, {}, "taktwerk.dat"},
      {"only in the program's directory",
       {"TAKTWERK/Taktwerk.dat"},
       {},
       "C:\\TAKTWERK\\taktwerk.dat"},
      {"a directory of that name in the current one",
       {"TAKTWERK/TAKTWERK.DAT"},
       {"TAKTWERK.DAT"},
       "C:\\TAKTWERK\\taktwerk.dat"},
      {"only a directory of that name", {}, {"TAKTWERK/TAKTWERK.DAT"}, ""},
      {"nowhere", {"OTHER.DAT"}, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine machine;
    for (const std::string& file : c.files) machine.WriteFile(file, "x");
    for (const std::string& dir : c.dirs) machine.MakeDir(dir);
    std::string found = "unset";
    RunOn(machine, [&found] { found = platform::SearchFile("taktwerk.dat", "C:\\TAKTWERK\\"); });
    EXPECT_EQ(found, c.found);
  }
  TestMachine machine;
  machine.WriteFile("B/X.DAT", "x");
  std::string found;
  RunOn(machine, [&found] { found = platform::SearchFile("X.DAT", "C:\\A;C:\\B"); });
  EXPECT_EQ(found, "C:\\B\\X.DAT");
}

TEST(ProgramPath, SplitsIntoDirectoryNameAndExtension) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  };
  const Case cases[] = {
      {"C:\\TAKTWERK\\TAKTWERK.EXE", "C:\\TAKTWERK\\", "TAKTWERK", ".EXE"},
      {"A:\\INSTALLT.EXE", "A:\\", "INSTALLT", ".EXE"},
      {"C:README", "C:", "README", ""},
      {"C:\\A.B\\NAME", "C:\\A.B\\", "NAME", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    platform::PathParts parts = platform::SplitPath(c.path);
    EXPECT_EQ(parts.dir, c.dir);
    EXPECT_EQ(parts.name, c.name);
    EXPECT_EQ(parts.ext, c.ext);
  }
  TestMachine machine;
  machine.MakeDir("TAKTWERK");
  platform::RunOptions options = machine.Options("c:\\taktwerk\\taktwerk.exe");
  options.args = {"/OA", "/W=5"};
  std::string dir;
  std::vector<std::string> params;
  RunOn(options, [&] {
    dir = platform::ProgramDir();
    params = platform::ProgramParams();
  });
  EXPECT_EQ(dir, "C:\\TAKTWERK\\");
  EXPECT_EQ(params, (std::vector<std::string>{"/OA", "/W=5"}));
}

// The run-time's capitals touch a to z alone; the country's take the umlauts too.
TEST(Capitals, TheRunTimeKeepsUmlautsWhereTheCountryCapitalisesThem) {
  struct Case {
    const char* name;
    uint8_t character, ascii, country;
  };
  const Case cases[] = {
      {"a", 'a', 'A', 'A'},       {"z", 'z', 'Z', 'Z'},         {"before a", '`', '`', '`'},
      {"after z", '{', '{', '{'}, {"a capital", 'A', 'A', 'A'}, {"a digit", '1', '1', '1'},
      {"ä", 0x84, 0x84, 0x8E},    {"ö", 0x94, 0x94, 0x99},      {"ü", 0x81, 0x81, 0x9A},
      {"Ä", 0x8E, 0x8E, 0x8E},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::AsciiCapital(c.character), c.ascii);
    EXPECT_EQ(platform::CountryCapital(c.character), c.country);
  }
  EXPECT_EQ(platform::AsciiUpperCase("c:\\\x84pfel.txt"), "C:\\\x84PFEL.TXT");
}

}  // namespace
