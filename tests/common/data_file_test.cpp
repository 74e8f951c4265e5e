#include "common/data_file.h"
#include "common/real48.h"

#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/launcher.h"
#include "tests/support/records.h"
#include "tests/support/test_machine.h"

namespace common {
namespace {

using testing_support::AsStored;
using testing_support::RecordBuilder;
using testing_support::RecordFileBytes;
using testing_support::TestMachine;

const char kProgram[] = "C:\\TAKTWERK\\TAKTWERK.EXE";
const char kDataPath[] = "TAKTWERK/TAKTWERK.DAT";

// What the little program below does after OpenDataFile, and what it saw.
struct Probe {
  enum class After { kNothing, kSave } after = After::kNothing;
  CorrectionRecord toSave;
  std::string hostPathToBreak;  // non-empty: break the file between opening and saving
  enum class Break { kNone, kReadOnly, kDelete, kFillDrive } breakHow = Break::kNone;
  std::string machineDir;
  CorrectionRecord read;
  bool opened = false;
};
Probe probe;

void FatalStop(const platform::Text& text) {
  platform::WriteLine(text);
  platform::Halt(1);
}

void BreakFile() {
  switch (probe.breakHow) {
    case Probe::Break::kNone: break;
    case Probe::Break::kReadOnly:
      if (chmod(probe.hostPathToBreak.c_str(), 0444) != 0) ADD_FAILURE() << "chmod";
      break;
    case Probe::Break::kDelete:
      if (unlink(probe.hostPathToBreak.c_str()) != 0) ADD_FAILURE() << "unlink";
      break;
    case Probe::Break::kFillDrive:
      // The file has lost its bytes and the drive has no room for them: the write comes out short.
      if (truncate(probe.hostPathToBreak.c_str(), 0) != 0) ADD_FAILURE() << "truncate";
      platform::SetDriveCapacity(probe.machineDir, 'C', 1);
      break;
  }
}

int DataFileProgram() {
  const DataFileMessages messages{"NOT FOUND", "CANNOT OPEN", "DEFECTIVE"};
  DataFile dataFile;
  probe.read = OpenDataFile(platform::ProgramDir(), messages, FatalStop, dataFile);
  probe.opened = true;
  if (probe.after == Probe::After::kSave) {
    BreakFile();
    SaveDataFile(dataFile, probe.toSave);
  }
  return 0;
}

RecordBuilder SoundRecord(uint8_t stage) {
  return RecordBuilder()
      .Stage(stage)
      .SetAt(1996, 5, 8, 9, 30, 12)
      .Count(3)
      .Drift(0.01)
      .Delay(-1.5)
      .SummerTime(1);
}

class DataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    probe = Probe{};
    probe.machineDir = machine.dir();
  }
  platform::RunResult Run(const std::string& currentDir = "C:\\",
                          const std::string& clock = "1996-05-10 14:05:07") {
    platform::RunOptions options = machine.Options(kProgram, {}, clock);
    options.currentDir = currentDir;
    return platform::RunInProcess(options, DataFileProgram);
  }
  TestMachine machine;
};

TEST_F(DataFileTest, RefusedFilesEndWithTheirMessage) {
  struct Case {
    const char* name;
    bool present;
    std::vector<uint8_t> bytes;
    bool readOnly;
    const char* message;
  };
  std::vector<uint8_t> stage4 = RecordFileBytes(SoundRecord(4));
  std::vector<uint8_t> short27 = RecordFileBytes(SoundRecord(1));
  short27.pop_back();
  CorrectionRecord badYear = SoundRecord(1);
  badYear.setYear = 1992;
  const Case cases[] = {
      {"missing", false, {}, false, "NOT FOUND"},
      {"write-protected", true, RecordFileBytes(SoundRecord(1)), true, "CANNOT OPEN"},
      {"27 bytes", true, short27, false, "DEFECTIVE"},
      {"empty", true, {}, false, "DEFECTIVE"},
      {"stage 4", true, stage4, false, "DEFECTIVE"},
      {"stage 1 set in 1992", true, RecordFileBytes(badYear), false, "DEFECTIVE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine fresh;
    fresh.MakeDir("TAKTWERK");
    if (c.present) fresh.WriteFile(kDataPath, c.bytes);
    if (c.readOnly) {
      ASSERT_EQ(chmod(fresh.HostPath(kDataPath).c_str(), 0444), 0);
    }
    probe = Probe{};
    const platform::RunResult result =
        platform::RunInProcess(fresh.Options(kProgram), DataFileProgram);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_FALSE(probe.opened);
    EXPECT_NE(result.screen.find(c.message), std::string::npos) << result.screen;
    if (c.present) {
      EXPECT_EQ(fresh.ReadFile(kDataPath), c.bytes);
    }
  }
}

TEST_F(DataFileTest, ReadsASoundRecord) {
  // Stage 0: the set time and summerTime are not looked at.
  const CorrectionRecord junk = RecordBuilder().SetAt(0xFFFF, 0, 0, 0xFFFF, 0).SummerTime(0xAA);
  machine.WriteFile(kDataPath, RecordFileBytes(junk));
  platform::RunResult result = Run();
  EXPECT_EQ(result.exitCode, 0) << result.screen;
  EXPECT_EQ(probe.read, junk);

  machine.WriteFile(kDataPath, RecordFileBytes(SoundRecord(3)));
  result = Run();
  EXPECT_EQ(result.exitCode, 0) << result.screen;
  EXPECT_EQ(probe.read, AsStored(SoundRecord(3)));
  EXPECT_EQ(probe.read.driftFactor, DecodeReal48(EncodeReal48(0.01)));
  EXPECT_EQ(probe.read.delayCorrection, -1.5);
}

TEST_F(DataFileTest, CurrentDirectoryComesFirst) {
  machine.WriteFile(kDataPath, RecordFileBytes(SoundRecord(3)));
  machine.WriteFile("WORK/TAKTWERK.DAT", RecordFileBytes(SoundRecord(2)));
  probe.after = Probe::After::kSave;
  probe.toSave = SoundRecord(1);
  const platform::RunResult result = Run("C:\\WORK");
  EXPECT_EQ(result.exitCode, 0) << result.screen;
  EXPECT_EQ(probe.read.calibrationStage, 2);
  EXPECT_EQ(machine.ReadFile("WORK/TAKTWERK.DAT"), RecordFileBytes(SoundRecord(1)));
  EXPECT_EQ(machine.ReadFile(kDataPath), RecordFileBytes(SoundRecord(3)));
}

TEST_F(DataFileTest, DirectoryOfThatNameDoesNotCount) {
  machine.MakeDir("WORK/TAKTWERK.DAT");
  machine.WriteFile(kDataPath, RecordFileBytes(SoundRecord(3)));
  const platform::RunResult result = Run("C:\\WORK");
  EXPECT_EQ(result.exitCode, 0) << result.screen;
  EXPECT_EQ(probe.read.calibrationStage, 3);
}

TEST_F(DataFileTest, SaveRewritesRecordZeroOnly) {
  std::vector<uint8_t> file = RecordFileBytes(SoundRecord(2));
  for (int i = 0; i < 28; ++i) file.push_back(static_cast<uint8_t>(0xC0 + i));
  machine.WriteFile(kDataPath, file);
  probe.after = Probe::After::kSave;
  probe.toSave = SoundRecord(3).Count(0);
  const platform::RunResult result = Run();
  EXPECT_EQ(result.exitCode, 0) << result.screen;
  EXPECT_EQ(probe.read.calibrationStage, 2);

  std::vector<uint8_t> expected = RecordFileBytes(probe.toSave);
  expected.insert(expected.end(), file.begin() + 28, file.end());
  EXPECT_EQ(machine.ReadFile(kDataPath), expected);
}

TEST_F(DataFileTest, SaveStampsWithThePcClockAndReadsBack) {
  machine.WriteFile(kDataPath, RecordFileBytes(SoundRecord(2)));
  probe.after = Probe::After::kSave;
  const CorrectionRecord saved = SoundRecord(3).Count(11);
  probe.toSave = saved;
  ASSERT_EQ(Run("C:\\", "1996-05-10 14:05:07").exitCode, 0);

  // The stamp holds seconds in steps of two; it maps to the host mtime read as UTC.
  struct stat info;
  ASSERT_EQ(stat(machine.HostPath(kDataPath).c_str(), &info), 0);
  std::tm expected{};
  expected.tm_year = 1996 - 1900;
  expected.tm_mon = 4;
  expected.tm_mday = 10;
  expected.tm_hour = 14;
  expected.tm_min = 5;
  expected.tm_sec = 6;
  EXPECT_EQ(info.st_mtime, timegm(&expected));

  probe = Probe{};
  ASSERT_EQ(Run().exitCode, 0);
  EXPECT_EQ(probe.read, AsStored(saved));
}

// A failed step of the save ends the program with that step's error number, reported as a
// run-time error.
TEST_F(DataFileTest, FailedSaveHaltsWithTheErrorNumber) {
  struct Case {
    const char* name;
    Probe::Break breakHow;
    int exitCode;
  };
  const Case cases[] = {
      {"file made read-only", Probe::Break::kReadOnly, platform::kAccessDenied},
      {"file deleted", Probe::Break::kDelete, platform::kFileNotFound},
      {"drive full", Probe::Break::kFillDrive, platform::kDiskWriteError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestMachine fresh;
    fresh.WriteFile(kDataPath, RecordFileBytes(SoundRecord(2)));
    probe = Probe{};
    probe.after = Probe::After::kSave;
    probe.toSave = SoundRecord(3);
    probe.breakHow = c.breakHow;
    probe.hostPathToBreak = fresh.HostPath(kDataPath);
    probe.machineDir = fresh.dir();
    const platform::RunResult result =
        platform::RunInProcess(fresh.Options(kProgram), DataFileProgram);
    platform::SetDriveCapacity(fresh.dir(), 'C', 0);
    EXPECT_TRUE(probe.opened);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.screen.find("Runtime error " + std::to_string(c.exitCode) + "."),
              std::string::npos)
        << result.screen;
  }
}

}  // namespace
}  // namespace common
