// Directory stamps: the PC clock's time of a directory's making, kept while its entries change.

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::TestMachine;

std::string StampText(uint32_t stamp) {
  platform::Date date;
  platform::Time time;
  platform::UnpackStamp(stamp, date, time);
  return platform::FormatClockText(date, time);
}

// The directory `dir` and the directories in it as FindFirst lists them: "NAME stamp" a line.
std::string DirectoryStamps(const std::string& dir) {
  platform::FileSearch search;
  if (platform::FindFirst(dir, platform::kAttrDirectory, search) != platform::kOk)
    return "missing " + dir;
  std::string lines = search.found.name + " " + StampText(search.found.stamp) + "\n";
  if (platform::FindFirst(dir + "\\*.*", platform::kAttrDirectory, search) != platform::kOk)
    return lines;
  do {
    if (search.found.attributes & platform::kAttrDirectory)
      lines += search.found.name + " " + StampText(search.found.stamp) + "\n";
  } while (platform::FindNext(search) == platform::kOk);
  return lines;
}

void WriteNew(const char* path, bool write) {
  platform::File file;
  ASSERT_EQ(platform::CreateFile(path, file), platform::kOk);
  uint32_t written = 0;
  if (write) {
    ASSERT_EQ(platform::WriteBlock(file, "neu", 3, written), platform::kOk);
  }
  ASSERT_EQ(platform::CloseFile(file), platform::kOk);
}

void Rewrite(const char* path) {
  platform::File file;
  ASSERT_EQ(platform::OpenFile(path, platform::FileAccess::kReadWrite, file), platform::kOk);
  uint32_t written = 0;
  ASSERT_EQ(platform::WriteBlock(file, "anders", 6, written), platform::kOk);
  ASSERT_EQ(platform::CloseFile(file), platform::kOk);
}

TEST(DirectoryStamp, IsThePcClockAtItsMakingAndStaysWhenEntriesChange) {
  struct Case {
    const char* what;
    std::function<void()> change;
    const char* after;  // the directory stamps after the change, an hour and more later
  };
  const char* const kAll =
      "D 1996-05-10 14:05:00.00\n. 1996-05-10 14:05:00.00\n.. 1996-05-10 14:05:00.00\n"
      "UNTER 1996-05-10 14:05:00.00\n";
  const char* const kWithoutUnter =
      "D 1996-05-10 14:05:00.00\n. 1996-05-10 14:05:00.00\n.. 1996-05-10 14:05:00.00\n";
  const Case cases[] =
      {
          {"a new file written and closed", [] { WriteNew("C:\\D\\NEU.TXT", true); }, kAll},
          {"a new file closed unwritten", [] { WriteNew("C:\\D\\NEU.TXT", false); }, kAll},
          {"a file rewritten", [] { Rewrite("C:\\D\\ALT.TXT"); }, kAll},
          {"a file opened and closed unwritten",
           [] {
    platform::File file;
    ASSERT_EQ(platform::OpenFile("C:\\D\\ALT.TXT", platform::FileAccess::kReadWrite, file),
              platform::kOk);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
           },
           kAll},
          {"a file deleted",
           [] { ASSERT_EQ(platform::DeleteFile("C:\\D\\ALT.TXT"), platform::kOk); }, kAll},
          {"a file renamed",
           [] {
    ASSERT_EQ(platform::RenameFile("C:\\D\\ALT.TXT", "C:\\D\\NEU.TXT"), platform::kOk);
           },
           kAll},
             {"a file moved into a subdirectory",
              [] {
    ASSERT_EQ(platform::RenameFile("C:\\D\\ALT.TXT", "C:\\D\\UNTER\\ALT.TXT"), platform::kOk);
              },
              kAll},
      {"a file moved out of a subdirectory",
       [] {
    ASSERT_EQ(platform::RenameFile("C:\\D\\UNTER\\IN.TXT", "C:\\D\\IN.TXT"), platform::kOk);
       },
       kAll},
      {"a directory made in it",
       [] { ASSERT_EQ(platform::MakeDirectory("C:\\D\\NEU"), platform::kOk); },
       "D 1996-05-10 14:05:00.00\n. 1996-05-10 14:05:00.00\n.. 1996-05-10 14:05:00.00\n"
       "NEU 1996-05-10 15:30:00.00\nUNTER 1996-05-10 14:05:00.00\n"},
      {"a directory removed from it",
       [] {
    ASSERT_EQ(platform::DeleteFile("C:\\D\\UNTER\\IN.TXT"), platform::kOk);
    ASSERT_EQ(platform::RemoveDirectory("C:\\D\\UNTER"), platform::kOk);
       },
       kWithoutUnter},
      {"a refused change",
       [] { EXPECT_NE(platform::MakeDirectory("C:\\D\\UNTER"), platform::kOk); }, kAll},
      };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestMachine machine;
    RunOn(machine, [&] {
      ASSERT_EQ(platform::MakeDirectory("C:\\D"), platform::kOk);
      ASSERT_EQ(platform::MakeDirectory("C:\\D\\UNTER"), platform::kOk);
      WriteNew("C:\\D\\ALT.TXT", true);
      WriteNew("C:\\D\\UNTER\\IN.TXT", true);
      EXPECT_EQ(DirectoryStamps("C:\\D"), kAll);
      ASSERT_TRUE(platform::SetSystemTime(15, 30, 0, 0));
      c.change();
      EXPECT_EQ(DirectoryStamps("C:\\D"), c.after);
    });
    // The stamp is the folder's host mtime, so it lasts beyond the run.
    EXPECT_EQ(machine_tests::HostMtime(machine.HostPath("D")),
              machine_tests::UtcSeconds("1996-05-10 14:05:00"));
  }
}

TEST(DirectoryStamp, AHostFolderKeepsTheHostsStampWhenTheProgramChangesIt) {
  TestMachine machine;
  machine.MakeDir("HOST");
  struct timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1].tv_sec = static_cast<time_t>(machine_tests::UtcSeconds("1991-02-03 04:05:06"));
  times[1].tv_nsec = 0;
  ASSERT_EQ(utimensat(AT_FDCWD, machine.HostPath("HOST").c_str(), times, 0), 0);
  RunOn(machine, [] {
    WriteNew("C:\\HOST\\NEU.TXT", true);
    EXPECT_EQ(DirectoryStamps("C:\\HOST"),
              "HOST 1991-02-03 04:05:06.00\n. 1991-02-03 04:05:06.00\n"
              ".. 1991-02-03 04:05:06.00\n");
  });
}

}  // namespace
