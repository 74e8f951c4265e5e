// The DOS release (build-dos/release/): floppy images and a ZIP of the distribution disk. The
// images are read here as a DOS reads a FAT12 disk, not through DOSBox, whose image code shows
// no stamps; then DOSBox installs from the 1.44 MB image and starts the installed corrector.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>

#include "tests/dosbuild/runs.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::HostFileText;
using testing_support::RunCommand;
using testing_support::ShellQuoted;

const char* const kDiskFiles[] = {"IC.DAT",      "INSTALLT.EXE", "DEMOTW.EXE",  "TAKTWERK.EXE",
                                  "JUSTAKT.EXE", "JUSTAKT.ICO",  "LIESMICH.TXT"};

std::string Release(const std::string& suffix) {
  return dos_test::DosBuild() + "/release/taktwerk-" TAKTWERK_VERSION + suffix;
}

unsigned Word(const std::string& bytes, size_t at) {
  return static_cast<uint8_t>(bytes[at]) | static_cast<uint8_t>(bytes[at + 1]) << 8;
}

// "INSTALLT.EXE" as a directory entry holds it: "INSTALLTEXE".
std::string EntryName(const std::string& name) {
  const size_t dot = name.find('.');
  std::string base = name.substr(0, dot), extension = name.substr(dot + 1);
  base.resize(8, ' ');
  extension.resize(3, ' ');
  return base + extension;
}

// The DOS stamp of a host file: its mtime read as the wall clock in UTC, in two-second steps.
unsigned long long DosStamp(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  std::tm utc{};
  gmtime_r(&info.st_mtime, &utc);
  const unsigned date = (utc.tm_year - 80) << 9 | (utc.tm_mon + 1) << 5 | utc.tm_mday;
  const unsigned time = utc.tm_hour << 11 | utc.tm_min << 5 | utc.tm_sec / 2;
  return static_cast<unsigned long long>(date) << 16 | time;
}

struct Geometry {
  const char* kilobytes;
  unsigned sectors;        // in all
  unsigned sectorsPerFat;  // FAT12 of that size
  unsigned rootEntries;
};

TEST(DosRelease, EachImageIsAFat12DiskWithTheSevenFilesAndTheirStamps) {
  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  const std::string disk = dos_test::DosBuild() + "/dist/";
  const testing_support::TestMachine scratch;
  const std::string copy = scratch.dir() + "/copy";
  for (const Geometry& geometry : {Geometry{"1440", 2880, 9, 224}, Geometry{"720", 1440, 3, 112},
                                   Geometry{"360", 720, 2, 112}}) {
    SCOPED_TRACE(geometry.kilobytes);
    const std::string imagePath = Release(std::string("-") + geometry.kilobytes + ".img");
    const std::string image = HostFileText(imagePath);
    ASSERT_EQ(image.size(), geometry.sectors * 512u);
    // The boot sector's parameters, as DOS reads them.
    EXPECT_EQ(Word(image, 11), 512u);
    EXPECT_EQ(Word(image, 19), geometry.sectors);
    EXPECT_EQ(Word(image, 22), geometry.sectorsPerFat);
    EXPECT_EQ(Word(image, 17), geometry.rootEntries);
    EXPECT_EQ(image.substr(43, 11), "TAKTWERK   ");
    EXPECT_EQ(image.substr(54, 8), "FAT12   ");
    EXPECT_EQ(Word(image, 510), 0xAA55u);

    const size_t root = (Word(image, 14) + image[16] * Word(image, 22)) * 512u;
    std::string label;
    int files = 0;
    for (size_t entry = root; entry < root + geometry.rootEntries * 32u; entry += 32) {
      if (image[entry] == 0) break;
      const uint8_t attributes = static_cast<uint8_t>(image[entry + 11]);
      if (attributes & 0x08) {
        label = image.substr(entry, 11);
        continue;
      }
      ASSERT_LT(files, 7) << image.substr(entry, 11);
      const std::string name = kDiskFiles[files++];
      SCOPED_TRACE(name);
      EXPECT_EQ(image.substr(entry, 11), EntryName(name));  // in the order of the list
      EXPECT_EQ(
          static_cast<unsigned long long>(Word(image, entry + 24)) << 16 | Word(image, entry + 22),
          DosStamp(disk + name));
      const std::string original = HostFileText(disk + name);
      ASSERT_EQ(RunCommand("MTOOLS_SKIP_CHECK=1 mcopy -n -i " + ShellQuoted(imagePath) + " " +
                           ShellQuoted("::" + name) + " " + ShellQuoted(copy))
                    .status,
                0);
      EXPECT_TRUE(HostFileText(copy) == original);
      EXPECT_EQ(Word(image, entry + 28), original.size() & 0xFFFF);
    }
    EXPECT_EQ(files, 7);
    EXPECT_EQ(label, "TAKTWERK   ");
  }
}

TEST(DosRelease, TheZipHoldsTheSevenFiles) {
  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  testing_support::TestMachine unpacked;
  ASSERT_EQ(RunCommand("cd " + ShellQuoted(unpacked.dir()) + " && cmake -E tar xf " +
                       ShellQuoted(Release("-dos.zip")))
                .status,
            0);
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(unpacked.dir())) {
    if (entry.path().filename() == "C") continue;  // the machine's drive
    ++files;
  }
  EXPECT_EQ(files, 7);
  for (const char* name : kDiskFiles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(HostFileText(unpacked.dir() + "/" + name),
              HostFileText(dos_test::DosBuild() + "/dist/" + name));
  }
}

// As a DOS user takes it home: the 1.44 MB disk in A:, installed to C:\TAKTWERK with "Ja" for
// AUTOEXEC.BAT; the next start runs the corrector from there, which starts the calculator for
// the first measurement (stage 0).
TEST(DosRelease, DosBoxInstallsFromTheImageAndTheNextStartRunsTheCorrector) {
  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  const std::string dosrun = dos_test::DosBuild() + "/dosrun";
  const std::string image = Release("-1440.img");
  testing_support::TestMachine machine;
  machine.WriteFile("AUTOEXEC.BAT", "@ECHO OFF\r\nPATH C:\\DOS\r\n");
  const dos_test::Outcome install =
      dos_test::RunWith(dosrun, machine, image, "A:\\INSTALLT.EXE", "I<Enter><Enter>JO<Enter>");
  ASSERT_EQ(install.exitCode, 0) << install.screen;
  for (const char* name : kDiskFiles) {
    SCOPED_TRACE(name);
    EXPECT_EQ(dos_test::ReadOnC(machine, std::string("TAKTWERK/") + name),
              HostFileText(dos_test::DosBuild() + "/dist/" + name));
  }
  EXPECT_NE(dos_test::ReadOnC(machine, "AUTOEXEC.BAT").find("c:\\taktwerk\\Taktwerk.exe /oa"),
            std::string::npos);

  // DOSBox's own interpreter runs the start-up file, as a DOS does at a start; away from the
  // corrector's midnight window.
  const dos_test::Outcome start =
      dos_test::RunWith(dosrun, machine, image, "Z:\\COMMAND.COM", "",
                        "/C " + ShellQuoted("C:\\AUTOEXEC.BAT"), "1996-05-10 10:00:00");
  EXPECT_EQ(start.exitCode, 124) << start.screen;
  EXPECT_NE(start.screen.find("Setzen der Korrekturwerte f\xC3\xBCr Taktwerk"), std::string::npos)
      << start.screen;
  EXPECT_NE(start.screen.find("Korrektur berechnen lassen"), std::string::npos);
}

}  // namespace
