// Files: stamps from the PC clock, read-only files, capacity limits, and the plain operations.

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::HostMtime;
using machine_tests::RunOn;
using machine_tests::UtcSeconds;
using testing_support::TestMachine;

void WriteAll(platform::File file, const std::string& bytes) {
  uint32_t written = 0;
  ASSERT_EQ(platform::WriteBlock(file, bytes.data(), static_cast<uint32_t>(bytes.size()), written),
            platform::kOk);
  ASSERT_EQ(written, bytes.size());
}

void SetHostMtime(const std::string& hostPath, long long seconds) {
  struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(seconds), 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, hostPath.c_str(), times, 0), 0);
}

TEST(FileStamp, ClosingAWrittenFileStampsItWithThePcClockInTwoSecondSteps) {
  TestMachine machine;
  RunOn(
      machine,
      [] {
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\NEW.DAT", file), platform::kOk);
    WriteAll(file, "abc");
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
      },
      "1996-05-10 14:05:03.50");
  EXPECT_EQ(HostMtime(machine.HostPath("NEW.DAT")), UtcSeconds(1996, 5, 10, 14, 5, 2));
}

TEST(FileStamp, StampAndHostMtimeAreTheSameWallClockValueReadAsUtc) {
  TestMachine machine;
  machine.WriteFile("OLD.DAT", "x");
  SetHostMtime(machine.HostPath("OLD.DAT"), UtcSeconds(1996, 5, 8, 14, 5, 0));
  RunOn(machine, [] {
    platform::File file;
    ASSERT_EQ(platform::OpenFile("C:\\OLD.DAT", platform::FileAccess::kRead, file), platform::kOk);
    uint32_t stamp = 0;
    ASSERT_EQ(platform::GetFileStamp(file, stamp), platform::kOk);
    EXPECT_EQ(stamp, platform::PackStamp({1996, 5, 8, 0}, {14, 5, 0, 0}));
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
  });
  // Reading does not stamp.
  EXPECT_EQ(HostMtime(machine.HostPath("OLD.DAT")), UtcSeconds(1996, 5, 8, 14, 5, 0));
}

TEST(FileStamp, AStampSetOnAnOpenFileSurvivesWritesAndTheClose) {
  TestMachine machine;
  machine.WriteFile("TAKTWERK.DAT", std::string(28, '\0'));
  const uint32_t stamp = platform::PackStamp({1995, 1, 2, 0}, {3, 4, 6, 0});
  RunOn(machine, [stamp] {
    platform::File file;
    ASSERT_EQ(platform::OpenFile("C:\\TAKTWERK.DAT", platform::FileAccess::kReadWrite, file),
              platform::kOk);
    ASSERT_EQ(platform::SetFileStamp(file, stamp), platform::kOk);
    WriteAll(file, "later");
    uint32_t seen = 0;
    ASSERT_EQ(platform::GetFileStamp(file, seen), platform::kOk);
    EXPECT_EQ(seen, stamp);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    ASSERT_EQ(platform::OpenFile("C:\\TAKTWERK.DAT", platform::FileAccess::kRead, file),
              platform::kOk);
    ASSERT_EQ(platform::GetFileStamp(file, seen), platform::kOk);
    EXPECT_EQ(seen, stamp);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
  });
  EXPECT_EQ(HostMtime(machine.HostPath("TAKTWERK.DAT")), UtcSeconds(1995, 1, 2, 3, 4, 6));
}

TEST(FileStamp, AWrittenOpenFileShowsTheStampItsCloseWillGive) {
  TestMachine machine;
  machine.WriteFile("OLD.DAT", "x");
  SetHostMtime(machine.HostPath("OLD.DAT"), UtcSeconds(1990, 1, 1, 0, 0, 0));
  RunOn(
      machine,
      [] {
    const uint32_t now = platform::PackStamp({1996, 5, 10, 0}, {14, 5, 2, 0});
    struct Case {
      const char* name;
      bool create;
    };
    for (const Case& c : {Case{"C:\\NEW.DAT", true}, Case{"C:\\OLD.DAT", false}}) {
      SCOPED_TRACE(c.name);
      platform::File file;
      ASSERT_EQ(c.create ? platform::CreateFile(c.name, file)
                         : platform::OpenFile(c.name, platform::FileAccess::kReadWrite, file),
                platform::kOk);
      WriteAll(file, "abc");
      uint32_t whileOpen = 0;
      ASSERT_EQ(platform::GetFileStamp(file, whileOpen), platform::kOk);
      EXPECT_EQ(whileOpen, now);
      ASSERT_EQ(platform::CloseFile(file), platform::kOk);
      ASSERT_EQ(platform::OpenFile(c.name, platform::FileAccess::kRead, file), platform::kOk);
      uint32_t afterClose = 0;
      ASSERT_EQ(platform::GetFileStamp(file, afterClose), platform::kOk);
      EXPECT_EQ(afterClose, now);
      ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    }
      },
      "1996-05-10 14:05:03.50");
}

TEST(FileStamp, FilesLeftOpenAreClosedAndStampedAtTheProgramsEnd) {
  TestMachine machine;
  RunOn(
      machine,
      [] {
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\LEFT.DAT", file), platform::kOk);
    WriteAll(file, "open");
      },
      "1996-05-10 14:05:00");
  EXPECT_EQ(HostMtime(machine.HostPath("LEFT.DAT")), UtcSeconds(1996, 5, 10, 14, 5, 0));
}

TEST(ReadOnlyFile, RefusesWritingWithAccessDeniedAlsoForRoot) {
  TestMachine machine;
  machine.WriteFile("TAKTWERK/TAKTWERK.DAT", std::string(28, 'r'));
  ASSERT_EQ(chmod(machine.HostPath("TAKTWERK/TAKTWERK.DAT").c_str(), 0444), 0);
  RunOn(machine, [] {
    struct Case {
      const char* name;
      platform::FileAccess access;
      int result;
    };
    const Case cases[] = {
        {"read", platform::FileAccess::kRead, platform::kOk},
        {"write", platform::FileAccess::kWrite, platform::kAccessDenied},
        {"read and write", platform::FileAccess::kReadWrite, platform::kAccessDenied},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      platform::File file;
      EXPECT_EQ(platform::OpenFile("C:\\TAKTWERK\\TAKTWERK.DAT", c.access, file), c.result);
      if (file.handle >= 0) {
        EXPECT_EQ(platform::CloseFile(file), platform::kOk);
      }
    }
    platform::File file;
    EXPECT_EQ(platform::CreateFile("C:\\TAKTWERK\\TAKTWERK.DAT", file), platform::kAccessDenied);
    EXPECT_EQ(platform::DeleteFile("C:\\TAKTWERK\\TAKTWERK.DAT"), platform::kAccessDenied);
  });
  EXPECT_EQ(machine.ReadFile("TAKTWERK/TAKTWERK.DAT").size(), 28u);
}

TEST(DriveCapacity, FreeBytesAreTheLimitMinusTheDriveAndWritesComeOutShort) {
  TestMachine machine;
  machine.WriteFile("OLD.DAT", std::string(300, 'o'));
  platform::SetDriveCapacity(machine.dir(), 'C', 1000);
  RunOn(machine, [] {
    EXPECT_EQ(platform::DiskFree(3), 700);
    EXPECT_EQ(platform::DiskFree(0), 700);
    platform::File file;
    ASSERT_EQ(platform::CreateFile("C:\\BIG.DAT", file), platform::kOk);
    std::string bytes(1000, 'b');
    uint32_t written = 0;
    ASSERT_EQ(platform::WriteBlock(file, bytes.data(), 1000, written), platform::kOk);
    EXPECT_EQ(written, 700u);
    EXPECT_EQ(platform::DiskFree(3), 0);
    // Overwriting what the file holds needs no room.
    ASSERT_EQ(platform::SeekFile(file, 0), platform::kOk);
    ASSERT_EQ(platform::WriteBlock(file, bytes.data(), 100, written), platform::kOk);
    EXPECT_EQ(written, 100u);
    ASSERT_EQ(platform::SeekFile(file, 650), platform::kOk);
    ASSERT_EQ(platform::WriteBlock(file, bytes.data(), 100, written), platform::kOk);
    EXPECT_EQ(written, 50u);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
  });
  EXPECT_EQ(machine.ReadFile("BIG.DAT").size(), 700u);
  platform::SetDriveCapacity(machine.dir(), 'C', 0);
  RunOn(machine, [] { EXPECT_GT(platform::DiskFree(3), 700); });
}

TEST(DriveCapacity, FilesGrowingTogetherShareTheLimitAndADeleteMakesRoom) {
  TestMachine machine;
  machine.WriteFile("OLD.DAT", std::string(300, 'o'));
  platform::SetDriveCapacity(machine.dir(), 'C', 1000);
  RunOn(machine, [] {
    const std::string bytes(400, 'b');
    auto write = [&bytes](platform::File file, uint32_t count) {
      uint32_t written = 0;
      EXPECT_EQ(platform::WriteBlock(file, bytes.data(), count, written), platform::kOk);
      return written;
    };
    platform::File first, second;
    ASSERT_EQ(platform::CreateFile("C:\\FIRST.DAT", first), platform::kOk);
    ASSERT_EQ(platform::CreateFile("C:\\SECOND.DAT", second), platform::kOk);
    EXPECT_EQ(write(first, 200), 200u);
    EXPECT_EQ(write(second, 200), 200u);
    EXPECT_EQ(write(first, 400), 300u);  // what the other file took is gone
    EXPECT_EQ(write(second, 10), 0u);
    EXPECT_EQ(platform::DiskFree(3), 0);
    ASSERT_EQ(platform::DeleteFile("C:\\OLD.DAT"), platform::kOk);
    EXPECT_EQ(platform::DiskFree(3), 300);
    EXPECT_EQ(write(second, 400), 300u);
    EXPECT_EQ(platform::DiskFree(3), 0);
    ASSERT_EQ(platform::CloseFile(first), platform::kOk);
    ASSERT_EQ(platform::CloseFile(second), platform::kOk);
  });
  EXPECT_EQ(machine.ReadFile("FIRST.DAT").size(), 500u);
  EXPECT_EQ(machine.ReadFile("SECOND.DAT").size(), 500u);
}

TEST(DriveCapacity, WithoutALimitFreeBytesAreTheHostsCappedAtTheLargestDosNumber) {
  TestMachine machine;
  struct statvfs info;
  ASSERT_EQ(statvfs(machine.HostPath("").c_str(), &info), 0);
  unsigned long long hostFree = static_cast<unsigned long long>(info.f_bavail) * info.f_frsize;
  RunOn(machine, [hostFree] {
    int32_t free = platform::DiskFree(3);
    if (hostFree >= 2147483647ull) {
      EXPECT_EQ(free, 2147483647);
    } else {
      EXPECT_GT(free, 0);
      EXPECT_LE(static_cast<unsigned long long>(free), hostFree + (1u << 20));
    }
  });
}

TEST(Files, ReadWriteSeekAndSizeWorkOnBlocks) {
  TestMachine machine;
  machine.WriteFile("DATA.BIN", "0123456789");
  RunOn(machine, [] {
    platform::File file;
    ASSERT_EQ(platform::OpenFile("C:\\DATA.BIN", platform::FileAccess::kReadWrite, file),
              platform::kOk);
    uint32_t size = 0;
    ASSERT_EQ(platform::GetFileSize(file, size), platform::kOk);
    EXPECT_EQ(size, 10u);
    ASSERT_EQ(platform::SeekFile(file, 8), platform::kOk);
    char buffer[8] = {};
    uint32_t got = 0;
    ASSERT_EQ(platform::ReadBlock(file, buffer, 8, got), platform::kOk);
    EXPECT_EQ(got, 2u);  // short at the end, not an error
    EXPECT_EQ(std::string(buffer, got), "89");
    ASSERT_EQ(platform::SeekFile(file, 2), platform::kOk);
    WriteAll(file, "ab");
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    EXPECT_EQ(platform::CloseFile(file), platform::kFileNotOpen);
    uint32_t none = 0;
    EXPECT_NE(platform::ReadBlock(file, buffer, 1, none), platform::kOk);

    ASSERT_EQ(platform::OpenFile("C:\\DATA.BIN", platform::FileAccess::kRead, file), platform::kOk);
    EXPECT_EQ(platform::WriteBlock(file, "x", 1, none), platform::kAccessDenied);
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
  });
  auto bytes = machine.ReadFile("DATA.BIN");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "01ab456789");
}

TEST(Files, DeleteRenameAndMakeDirectoryAnswerAsDos) {
  TestMachine machine;
  machine.WriteFile("A.TXT", "a");
  machine.WriteFile("B.TXT", "b");
  RunOn(machine, [] {
    struct Case {
      const char* what;
      int result;
      int expected;
    };
    const Case cases[] = {
        {"rename onto an existing file", platform::RenameFile("C:\\A.TXT", "C:\\B.TXT"),
         platform::kAccessDenied},
        {"rename a missing file", platform::RenameFile("C:\\NONE.TXT", "C:\\C.TXT"),
         platform::kFileNotFound},
        {"rename into a missing directory", platform::RenameFile("C:\\A.TXT", "C:\\NODIR\\A.TXT"),
         platform::kPathNotFound},
        {"rename", platform::RenameFile("C:\\A.TXT", "C:\\C.TXT"), platform::kOk},
        {"make a directory", platform::MakeDirectory("C:\\TAKTWERK"), platform::kOk},
        {"make it again", platform::MakeDirectory("C:\\TAKTWERK"), platform::kAccessDenied},
        {"make one in a missing directory", platform::MakeDirectory("C:\\NODIR\\SUB"),
         platform::kPathNotFound},
        {"delete", platform::DeleteFile("C:\\B.TXT"), platform::kOk},
        {"delete a missing file", platform::DeleteFile("C:\\B.TXT"), platform::kFileNotFound},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_EQ(c.result, c.expected);
    }
  });
  EXPECT_TRUE(machine.Exists("C.TXT"));
  EXPECT_FALSE(machine.Exists("A.TXT"));
  EXPECT_FALSE(machine.Exists("B.TXT"));
  EXPECT_TRUE(machine.Exists("TAKTWERK"));
}

TEST(Files, ProgramsCreatedWithAnExeOrComNameCanBeRunByTheHost) {
  TestMachine machine;
  RunOn(machine, [] {
    for (const char* name : {"C:\\PROG.EXE", "C:\\tool.com", "C:\\DATA.DAT"}) {
      platform::File file;
      ASSERT_EQ(platform::CreateFile(name, file), platform::kOk);
      EXPECT_EQ(platform::CloseFile(file), platform::kOk);
    }
  });
  struct Case {
    const char* name;
    bool executable;
  };
  for (const Case& c : {Case{"PROG.EXE", true}, Case{"tool.com", true}, Case{"DATA.DAT", false}}) {
    SCOPED_TRACE(c.name);
    struct stat info;
    ASSERT_EQ(stat(machine.HostPath(c.name).c_str(), &info), 0);
    EXPECT_EQ((info.st_mode & S_IXUSR) != 0, c.executable);
  }
}

}  // namespace
