// Saving a file when things go wrong: steps refused, the drive full, the program killed between
// two steps. The file on the host is at every moment the old one with its old stamp or the new
// one with the PC clock's stamp.

#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/fault_injection.h"
#include "tests/platform_machine/on_machine.h"
#include "tests/support/kill_sweep.h"

namespace {

namespace fault = platform::fault_injection;
using fault::FileStep;
using machine_tests::HostMtime;
using machine_tests::RunOn;
using machine_tests::UtcSeconds;
using testing_support::TestMachine;

const std::string kOld = "old record, 28 bytes long...";
const std::string kNew = "NEW RECORD, 28 BYTES LONG!!!";
const char kTail[] = "and bytes after it";
const char kNow[] = "1996-05-10 14:05:07";  // the PC clock's stamp: 14:05:06

// Faults are global to the test program: none outlives a test.
struct Faults {
  Faults() { fault::Clear(); }
  ~Faults() { fault::Clear(); }
};

class SaveFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.WriteFile("TAKTWERK/TAKTWERK.DAT", kOld + kTail);
    struct timespec times[2] = {{0, UTIME_OMIT}, {static_cast<time_t>(OldStamp()), 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Host().c_str(), times, 0), 0);
  }
  std::string Host() const { return machine.HostPath("TAKTWERK/TAKTWERK.DAT"); }
  std::string Bytes() const {
    const auto bytes = machine.ReadFile("TAKTWERK/TAKTWERK.DAT");
    return {bytes.begin(), bytes.end()};
  }
  void ExpectOld() const {
    EXPECT_EQ(Bytes(), kOld + kTail);
    EXPECT_EQ(HostMtime(Host()), OldStamp());
  }
  void ExpectNew() const {
    EXPECT_EQ(Bytes(), kNew + kTail);
    EXPECT_EQ(HostMtime(Host()), UtcSeconds(1996, 5, 10, 14, 5, 6));
  }
  // Entries of the folder that are not the data file.
  int Strays() const {
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(machine.HostPath("TAKTWERK"))) {
      if (entry.path().filename() != "TAKTWERK.DAT") ++count;
    }
    return count;
  }

  // What SaveDataFile does: open, write record 0, close. Gives the first result that is not 0.
  static int Save() {
    platform::File file;
    int result =
        platform::OpenFile("C:\\TAKTWERK\\TAKTWERK.DAT", platform::FileAccess::kReadWrite, file);
    if (result != platform::kOk) return result;
    uint32_t written = 0;
    result = platform::WriteBlock(file, kNew.data(), static_cast<uint32_t>(kNew.size()), written);
    const int closed = platform::CloseFile(file);
    return result != platform::kOk ? result : closed;
  }

  static long long OldStamp() { return UtcSeconds(1996, 1, 1, 0, 0, 0); }
  TestMachine machine;
  Faults faults;
};

TEST_F(SaveFaults, KilledBetweenWriteAndCloseTheFileKeepsItsBytesAndStamp) {
  fault::StopBeforeStep(3);  // open, write, then the close
  const platform::RunResult result = RunOn(
      machine, [] { Save(); }, kNow);
  EXPECT_EQ(result.exitCode, fault::kExitKilled);
  ExpectOld();
  // What DOS sees on the next start: the old stamp, not the host's time of the write.
  RunOn(
      machine,
      [] {
    platform::File file;
    ASSERT_EQ(platform::OpenFile("C:\\TAKTWERK\\TAKTWERK.DAT", platform::FileAccess::kRead, file),
              platform::kOk);
    uint32_t stamp = 0;
    ASSERT_EQ(platform::GetFileStamp(file, stamp), platform::kOk);
    EXPECT_EQ(stamp, platform::PackStamp({1996, 1, 1, 0}, {0, 0, 0, 0}));
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
      },
      kNow);
}

TEST_F(SaveFaults, AKillAtAnyStepLeavesTheOldFileOrTheNewOne) {
  testing_support::SweepKills([this] { SetUp(); },
                              [this] {
    return RunOn(
        machine, [] { EXPECT_EQ(Save(), platform::kOk); }, kNow);
  },
                              [this] { ExpectOld(); },
                              [this](const platform::RunResult&) { ExpectNew(); });
}

TEST_F(SaveFaults, ARefusedStepAnswersItsErrorAndChangesNothing) {
  const struct {
    const char* name;
    FileStep step;
    int error;
  } cases[] = {
      {"open for writing refused", FileStep::kOpenForWriting, platform::kAccessDenied},
      {"write refused", FileStep::kWrite, platform::kDiskWriteError},
      {"close refused", FileStep::kClose, platform::kDiskWriteError},
      {"the new file refused its place", FileStep::kCommit, platform::kAccessDenied},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    fault::Clear();
    fault::RefuseStep(c.step, c.error);
    int result = 0;
    RunOn(
        machine, [&result] { result = Save(); }, kNow);
    EXPECT_EQ(result, c.error);
    ExpectOld();
    EXPECT_EQ(Strays(), 0);
  }
}

TEST_F(SaveFaults, AFullDriveTakesTheRewriteOfWhatTheFileHoldsButNotMore) {
  const uint64_t used = kOld.size() + sizeof kTail - 1;
  platform::SetDriveCapacity(machine.dir(), 'C', used);
  RunOn(
      machine, [] { EXPECT_EQ(Save(), platform::kOk); }, kNow);
  ExpectNew();
  RunOn(
      machine,
      [] {
    platform::File file;
    ASSERT_EQ(
        platform::OpenFile("C:\\TAKTWERK\\TAKTWERK.DAT", platform::FileAccess::kReadWrite, file),
        platform::kOk);
    ASSERT_EQ(platform::SeekFile(file, 40), platform::kOk);
    uint32_t written = 0;
    ASSERT_EQ(platform::WriteBlock(file, kOld.data(), 10, written), platform::kOk);
    EXPECT_EQ(written, 6u);  // up to the end of the file, no further
    EXPECT_EQ(platform::CloseFile(file), platform::kOk);
      },
      kNow);
  EXPECT_EQ(Bytes().size(), used);
}

TEST_F(SaveFaults, WhatAKilledProgramLeftIsNeitherSeenNorCountedAndGoesAtTheNextWrite) {
  platform::SetDriveCapacity(machine.dir(), 'C', 1000);
  fault::StopBeforeStep(3);
  RunOn(
      machine, [] { Save(); }, kNow);
  EXPECT_EQ(Strays(), 1);  // as a power loss leaves it
  fault::Clear();
  RunOn(
      machine,
      [] {
    EXPECT_EQ(platform::DiskFree(3), 1000 - static_cast<int32_t>(kOld.size() + sizeof kTail - 1));
    EXPECT_EQ(platform::SearchFile("TAKTWERK.DAT", "C:\\TAKTWERK\\"), "C:\\TAKTWERK\\TAKTWERK.DAT");
    EXPECT_EQ(Save(), platform::kOk);
      },
      kNow);
  ExpectNew();
  EXPECT_EQ(Strays(), 0);
}

TEST_F(SaveFaults, FilesThatAreOnlyReadCountNoSteps) {
  RunOn(
      machine,
      [] {
    platform::File file;
    ASSERT_EQ(platform::OpenFile("C:\\TAKTWERK\\TAKTWERK.DAT", platform::FileAccess::kRead, file),
              platform::kOk);
    ASSERT_EQ(platform::CloseFile(file), platform::kOk);
    EXPECT_EQ(fault::StepsTaken(), 0);
    EXPECT_EQ(Save(), platform::kOk);
    EXPECT_EQ(fault::StepsTaken(), 4);  // open, write, close and the commit inside it
      },
      kNow);
}

}  // namespace
