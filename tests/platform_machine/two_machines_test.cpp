// Two machines in one process: a run's program on the first, and a second machine swapped in
// beside it. Each keeps its own handles and open files, its drives' counted use, its temporary
// files and its lock; a folder that both mount keeps the partial files of both.

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/dos/program_life.h"
#include "platform/testing.h"
#include "tests/platform_machine/on_machine.h"

namespace {

namespace fs = std::filesystem;
namespace internal = platform::internal;
using machine_tests::RunOn;
using testing_support::HostFileText;
using testing_support::TestMachine;

// A machine of its own beside the run's: its state as a run's start sets it up, on the machine
// directory of `options` (none without them). `On` swaps it in while `body` runs, and the run's
// back afterwards (also after an assertion that fails in `body`).
class OtherMachine {
 public:
  explicit OtherMachine(const platform::RunOptions& options = {}) {
    state_.run.options = options;
    if (!options.machineDir.empty())
      On([] { ASSERT_EQ(platform::ChangeDirectory("C:\\"), platform::kOk); });
  }

  void On(const std::function<void()>& body) {
    struct SwappedIn {
      explicit SwappedIn(internal::Machine& other) : other(other) {
        std::swap(internal::TheMachine(), other);
      }
      ~SwappedIn() { std::swap(internal::TheMachine(), other); }
      internal::Machine& other;
    } swapped(state_);
    body();
  }

 private:
  internal::Machine state_;
};

platform::File Create(const char* path) {
  platform::File file;
  EXPECT_EQ(platform::CreateFile(path, file), platform::kOk) << path;
  return file;
}

// How many bytes of `bytes` a write takes.
uint32_t Write(platform::File file, const std::string& bytes) {
  uint32_t written = 0;
  EXPECT_EQ(platform::WriteBlock(file, bytes.data(), static_cast<uint32_t>(bytes.size()), written),
            platform::kOk);
  return written;
}

std::string TempFile(const char* directory) {
  platform::File file;
  platform::Text path;
  EXPECT_EQ(platform::CreateTempFile(directory, file, path), platform::kOk);
  EXPECT_EQ(platform::CloseFile(file), platform::kOk);
  return path;
}

// The claims of temporary files in the host folder `folder`.
int ClaimsIn(const std::string& folder) {
  int claims = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(":tmp:") != std::string::npos) ++claims;
  }
  return claims;
}

TEST(TwoMachines, KeepTheirOwnFilesDriveUseAndTemporaryFiles) {
  TestMachine first, second;
  for (const TestMachine* machine : {&first, &second})
    platform::SetDriveCapacity(machine->dir(), 'C', 1000);
  OtherMachine other(second.Options("C:\\TEST.EXE"));
  const std::string firstRoot = first.HostPath(""), secondRoot = second.HostPath("");
  RunOn(first, [&] {
    platform::File mine = Create("C:\\MINE.DAT");
    EXPECT_EQ(Write(mine, std::string(600, 'f')), 600u);
    TempFile("C:\\");
    other.On([&] {
      platform::File theirs = Create("C:\\THEIRS.DAT");
      EXPECT_EQ(theirs.handle, mine.handle);  // the first handle of a table of its own
      // The first machine's 600 bytes are on another drive C:.
      EXPECT_EQ(Write(theirs, std::string(600, 's')), 600u);
      TempFile("C:\\");
      EXPECT_EQ(ClaimsIn(secondRoot), 1);
      internal::CloseAllFiles();  // its program's end: its files closed, its claims released
      EXPECT_EQ(ClaimsIn(secondRoot), 0);
    });
    EXPECT_EQ(ClaimsIn(firstRoot), 1);
    EXPECT_EQ(Write(mine, "!!"), 2u);  // still open, and its drive's 400 bytes still free
    EXPECT_EQ(platform::CloseFile(mine), platform::kOk);
  });
  EXPECT_EQ(HostFileText(first.HostPath("MINE.DAT")), std::string(600, 'f') + "!!");
  EXPECT_EQ(HostFileText(second.HostPath("THEIRS.DAT")), std::string(600, 's'));
  EXPECT_EQ(ClaimsIn(firstRoot), 0);
}

TEST(TwoMachines, ThatShareAFolderKeepEachOthersPartialAndTemporaryFiles) {
  TestMachine first, second;
  const std::string shared = first.dir() + "/shared";
  fs::create_directories(shared);
  platform::RunOptions firstOptions = first.Options("C:\\TEST.EXE");
  platform::RunOptions secondOptions = second.Options("C:\\TEST.EXE");
  firstOptions.mounts.push_back({'D', shared});
  secondOptions.mounts.push_back({'D', shared});
  OtherMachine other(secondOptions);
  std::string temp;
  RunOn(firstOptions, [&] {
    platform::File one = Create("D:\\ONE.DAT");
    EXPECT_EQ(Write(one, "first"), 5u);  // in a partial file until the close
    temp = TempFile("D:\\");
    other.On([&] {
      // A write in the folder clears the partial files that no program of this process holds.
      platform::File two = Create("D:\\TWO.DAT");
      EXPECT_EQ(Write(two, "second"), 6u);
      EXPECT_EQ(platform::CloseFile(two), platform::kOk);
      internal::CloseAllFiles();
    });
    EXPECT_EQ(ClaimsIn(shared), 1);
    EXPECT_EQ(platform::CloseFile(one), platform::kOk);
  });
  EXPECT_EQ(HostFileText(shared + "/ONE.DAT"), "first");
  EXPECT_EQ(HostFileText(shared + "/TWO.DAT"), "second");
  ASSERT_EQ(temp.rfind("D:\\", 0), 0u);
  EXPECT_TRUE(fs::exists(shared + "/" + temp.substr(3)));  // DOS leaves it at the program's end
  EXPECT_EQ(ClaimsIn(shared), 0);
}

// What the machine that is in finds of the lock of `dir`: kHeld when it has it or could take it.
internal::MachineLock LockOf(const std::string& dir) {
  std::string why;
  const std::function<void()> nothing = [] {};
  return internal::WhileMachineFree(dir, nothing, why);
}

TEST(TwoMachines, HoldALockEach) {
  using internal::MachineLock;
  TestMachine first, second;
  OtherMachine other, third;
  RunOn(first, [&] {  // the run holds the first machine's lock
    other.On([&] {
      std::string why;
      EXPECT_EQ(internal::LockMachine(second.dir(), 0, why), MachineLock::kHeld);
      EXPECT_EQ(LockOf(first.dir()), MachineLock::kBusy);  // another's, as to another process
    });
    EXPECT_EQ(LockOf(first.dir()), MachineLock::kHeld);
    third.On([&] {
      EXPECT_EQ(LockOf(first.dir()), MachineLock::kBusy);
      EXPECT_EQ(LockOf(second.dir()), MachineLock::kBusy);
    });
    other.On([] { internal::UnlockMachine(); });
    third.On([&] { EXPECT_EQ(LockOf(second.dir()), MachineLock::kHeld); });
  });
}

}  // namespace
