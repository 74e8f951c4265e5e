// The standard handles: on the console at a program's start, pointed at files and devices with
// DOS's duplicate-handle services, one position for all handles of an open file, and child
// programs that inherit them.

#include <filesystem>

#include <gtest/gtest.h>

#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using testing_support::HostFileText;
using testing_support::TestMachine;
namespace fs = std::filesystem;

void Write(platform::File file, const std::string& text) {
  uint32_t written = 0;
  ASSERT_EQ(platform::WriteBlock(file, text.data(), static_cast<uint32_t>(text.size()), written),
            platform::kOk);
  ASSERT_EQ(written, text.size());
}

std::string Read(platform::File file, uint32_t count) {
  std::string bytes(count, '\0');
  uint32_t got = 0;
  EXPECT_EQ(platform::ReadBlock(file, bytes.data(), count, got), platform::kOk);
  bytes.resize(got);
  return bytes;
}

// Points `which` at the file `path` (opened for reading, else made anew) as a command
// interpreter does; gives the duplicate that keeps what it referred to.
platform::File Redirect(platform::File which, const std::string& path, bool input) {
  platform::File file;
  platform::File saved;
  EXPECT_EQ(input ? platform::OpenFile(path, platform::FileAccess::kRead, file)
                  : platform::CreateFile(path, file),
            platform::kOk);
  EXPECT_EQ(platform::DuplicateHandle(which, saved), platform::kOk);
  EXPECT_EQ(platform::ForceDuplicateHandle(file, which), platform::kOk);
  EXPECT_EQ(platform::CloseFile(file), platform::kOk);
  return saved;
}

void Restore(platform::File which, platform::File& saved) {
  EXPECT_EQ(platform::ForceDuplicateHandle(saved, which), platform::kOk);
  EXPECT_EQ(platform::CloseFile(saved), platform::kOk);
}

TEST(StandardHandles, StartOnTheConsoleAndPointWhereTheyAreForced) {
  TestMachine machine;
  const platform::RunResult result = RunOn(machine, [] {
    EXPECT_TRUE(platform::IsConsole(platform::kStandardInput));
    EXPECT_TRUE(platform::IsConsole(platform::kStandardOutput));
    Write(platform::kStandardOutput, "vorher\tTab\r\n");
    platform::File saved = Redirect(platform::kStandardOutput, "C:\\AUS.TXT", false);
    EXPECT_FALSE(platform::IsConsole(platform::kStandardOutput));
    Write(platform::kStandardOutput, "in die Datei\t\r\n");
    Restore(platform::kStandardOutput, saved);
    EXPECT_TRUE(platform::IsConsole(platform::kStandardOutput));
    Write(platform::kStandardOutput, "nachher");
  });
  EXPECT_EQ(testing_support::Row(result, 1), "vorher  Tab");
  EXPECT_EQ(testing_support::Row(result, 2), "nachher");
  EXPECT_EQ(HostFileText(machine.HostPath("AUS.TXT")), "in die Datei\t\r\n");  // the tab as written
}

TEST(StandardHandles, DuplicatesShareOnePositionAndTheFileClosesWithTheLast) {
  TestMachine machine;
  machine.WriteFile("EIN.TXT", "abcdef");
  RunOn(machine, [&machine] {
    platform::File first;
    platform::File second;
    ASSERT_EQ(platform::OpenFile("C:\\EIN.TXT", platform::FileAccess::kRead, first), platform::kOk);
    ASSERT_EQ(platform::DuplicateHandle(first, second), platform::kOk);
    EXPECT_NE(second.handle, first.handle);
    EXPECT_EQ(Read(first, 2), "ab");
    EXPECT_EQ(Read(second, 2), "cd");
    ASSERT_EQ(platform::CloseFile(first), platform::kOk);
    EXPECT_EQ(Read(second, 9), "ef");
    ASSERT_EQ(platform::CloseFile(second), platform::kOk);

    ASSERT_EQ(platform::CreateFile("C:\\NEU.TXT", first), platform::kOk);
    ASSERT_EQ(platform::DuplicateHandle(first, second), platform::kOk);
    Write(second, "neu");
    ASSERT_EQ(platform::CloseFile(second), platform::kOk);
    EXPECT_FALSE(machine.Exists("NEU.TXT"));  // still open through `first`
    ASSERT_EQ(platform::CloseFile(first), platform::kOk);
    EXPECT_EQ(HostFileText(machine.HostPath("NEU.TXT")), "neu");

    // Forcing a handle closes what it referred to: here the written file, which is put in place.
    platform::File other;
    ASSERT_EQ(platform::CreateFile("C:\\ANDERE.TXT", other), platform::kOk);
    Write(other, "fertig");
    ASSERT_EQ(platform::OpenFile("C:\\EIN.TXT", platform::FileAccess::kRead, first), platform::kOk);
    ASSERT_EQ(platform::ForceDuplicateHandle(first, other), platform::kOk);
    EXPECT_EQ(HostFileText(machine.HostPath("ANDERE.TXT")), "fertig");
    EXPECT_EQ(Read(other, 3), "abc");
    EXPECT_EQ(platform::ForceDuplicateHandle(first, first), platform::kOk);
    ASSERT_EQ(platform::CloseFile(first), platform::kOk);
    ASSERT_EQ(platform::CloseFile(other), platform::kOk);
  });
}

TEST(StandardHandles, RefuseHandlesThatAreNotOpen) {
  TestMachine machine;
  RunOn(machine, [] {
    platform::File copy;
    platform::File closed;
    EXPECT_EQ(platform::DuplicateHandle(closed, copy), platform::kFileNotOpen);
    EXPECT_EQ(copy.handle, -1);
    EXPECT_EQ(platform::DuplicateHandle(platform::File{7}, copy), platform::kInvalidHandle);
    EXPECT_EQ(platform::ForceDuplicateHandle(closed, platform::kStandardOutput),
              platform::kFileNotOpen);
    EXPECT_EQ(platform::ForceDuplicateHandle(platform::kStandardInput, platform::File{999}),
              platform::kInvalidHandle);
    EXPECT_FALSE(platform::IsConsole(closed));
    EXPECT_TRUE(platform::IsConsole(platform::kStandardOutput));
  });
}

// STANDIN.EXE with "copy" copies its standard input to its standard output.
class InheritedHandles : public ::testing::Test {
 protected:
  void SetUp() override {
    machine_.MakeDir("BIN");
    fs::copy_file(testing_support::BuildDir() + "/test-programs/STANDIN.EXE",
                  machine_.HostPath("BIN/STANDIN.EXE"));
    machine_.WriteFile("BIN/STANDIN.TXT", "0 copy");
  }
  TestMachine machine_;
};

TEST_F(InheritedHandles, AChildReadsAndWritesItsParentsFilesAtTheSharedPositions) {
  machine_.WriteFile("EIN.TXT", "vom Elternprogramm gelesen\r\nfuer das Kind\r\n");
  const platform::RunResult result = RunOn(machine_, [] {
    platform::File savedIn = Redirect(platform::kStandardInput, "C:\\EIN.TXT", true);
    platform::File savedOut = Redirect(platform::kStandardOutput, "C:\\AUS.TXT", false);
    EXPECT_EQ(Read(platform::kStandardInput, 28), "vom Elternprogramm gelesen\r\n");
    Write(platform::kStandardOutput, "Eltern: ");
    ASSERT_EQ(platform::RunChildProgram("C:\\BIN\\STANDIN.EXE", ""), platform::kOk);
    EXPECT_EQ(Read(platform::kStandardInput, 8), "");  // the child read to the end
    Write(platform::kStandardOutput, "wieder Eltern\r\n");
    Restore(platform::kStandardOutput, savedOut);
    Restore(platform::kStandardInput, savedIn);
  });
  EXPECT_EQ(HostFileText(machine_.HostPath("AUS.TXT")),
            "Eltern: fuer das Kind\r\nwieder Eltern\r\n");
  EXPECT_EQ(testing_support::Row(result, 1),
            "STANDIN");  // what it writes on the screen stays there
}

TEST_F(InheritedHandles, AChildOnTheConsoleWritesToTheScreen) {
  machine_.WriteFile("EIN.TXT", "Zeile\tmit Tab\r\n");
  const platform::RunResult result = RunOn(machine_, [] {
    platform::File savedIn = Redirect(platform::kStandardInput, "C:\\EIN.TXT", true);
    ASSERT_EQ(platform::RunChildProgram("C:\\BIN\\STANDIN.EXE", ""), platform::kOk);
    Restore(platform::kStandardInput, savedIn);
  });
  EXPECT_EQ(testing_support::Row(result, 2), "Zeile   mit Tab");
}

TEST_F(InheritedHandles, AChildOfAnAppendedFileAddsToIt) {
  machine_.WriteFile("EIN.TXT", "neu\r\n");
  machine_.WriteFile("AUS.TXT", "alt\r\n");
  RunOn(machine_, [] {
    platform::File out;
    platform::File savedIn = Redirect(platform::kStandardInput, "C:\\EIN.TXT", true);
    ASSERT_EQ(platform::OpenFile("C:\\AUS.TXT", platform::FileAccess::kWrite, out), platform::kOk);
    ASSERT_EQ(platform::SeekFile(out, 5), platform::kOk);
    platform::File savedOut;
    ASSERT_EQ(platform::DuplicateHandle(platform::kStandardOutput, savedOut), platform::kOk);
    ASSERT_EQ(platform::ForceDuplicateHandle(out, platform::kStandardOutput), platform::kOk);
    ASSERT_EQ(platform::CloseFile(out), platform::kOk);
    ASSERT_EQ(platform::RunChildProgram("C:\\BIN\\STANDIN.EXE", ""), platform::kOk);
    Restore(platform::kStandardOutput, savedOut);
    Restore(platform::kStandardInput, savedIn);
  });
  EXPECT_EQ(HostFileText(machine_.HostPath("AUS.TXT")), "alt\r\nneu\r\n");
}

}  // namespace
