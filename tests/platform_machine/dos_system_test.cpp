// DOS's own services for its programs: a child's copy of the environment, the memory that
// programs take and give back at their end, and what stays resident. The children are the
// built COMMAND.COM and DOSKEY.COM (one executable).

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/dos_system.h"
#include "tests/platform_machine/on_machine.h"

namespace {

using machine_tests::RunOn;
using platform::MemoryBlock;
using platform::MemoryUse;
using testing_support::TestMachine;
namespace fs = std::filesystem;

class DosSystem : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(testing_support::BuildDir() + "/shell/COMMAND.COM",
                  machine_.HostPath("COMMAND.COM"));
    fs::create_hard_link(machine_.HostPath("COMMAND.COM"), machine_.HostPath("DOSKEY.COM"));
  }
  TestMachine machine_;
};

std::vector<std::string> Owners(const std::vector<MemoryBlock>& blocks) {
  std::vector<std::string> owners;
  for (const MemoryBlock& block : blocks)
    owners.push_back(block.owner + (block.resident ? " resident " : " ") +
                     std::to_string(block.bytes));
  return owners;
}

TEST_F(DosSystem, AChildGetsACopyOfTheEnvironmentAndKeepsItsChanges) {
  std::vector<platform::Text> after;
  bool parent = true;
  bool ran = false;
  const platform::RunResult result = RunOn(machine_, [&] {
    parent = platform::ProgramHasParent();
    platform::SetProgramEnvironment({"PATH=C:\\DOS", "X=eins"});
    ran = platform::RunChildProgram("C:\\COMMAND.COM", "/C SET X=zwei") == platform::kOk &&
          platform::RunChildProgram("C:\\COMMAND.COM", "/C SET") == platform::kOk;
    after = platform::ProgramEnvironment();
  });
  EXPECT_FALSE(parent);
  EXPECT_TRUE(ran);
  EXPECT_EQ(after, (std::vector<platform::Text>{"PATH=C:\\DOS", "X=eins"}));
  EXPECT_EQ(result.screen.substr(0, result.screen.find("\n\n")),
            "PATH=C:\\DOS\nX=eins\nCOMSPEC=C:\\COMMAND.COM");
}

TEST_F(DosSystem, AChildsMemoryComesBackButWhatItKeepsResident) {
  std::vector<std::string> owners;
  platform::Text data;
  bool resized = false;
  bool ran = false;
  RunOn(machine_, [&] {
    platform::TakeMemory({"TEST", MemoryUse::kEnvironment, 160, false, {}});
    resized = platform::ResizeMemory(MemoryUse::kEnvironment, 320);
    ran = platform::RunChildProgram("C:\\COMMAND.COM", "/C ECHO x") == platform::kOk &&
          platform::RunChildProgram("C:\\DOSKEY.COM", "/BUFSIZE=1000") == platform::kOk;
    owners = Owners(platform::MemoryBlocks());
    static_cast<void>(platform::ResidentData("DOSKEY", data));  // empty when not
  });
  EXPECT_TRUE(resized);
  EXPECT_TRUE(ran);
  EXPECT_EQ(owners, (std::vector<std::string>{"TEST 320", "DOSKEY resident 5144"}));
  EXPECT_EQ(data.substr(0, 5), std::string("B1000", 5));
}

TEST_F(DosSystem, ResidentDataIsTheLastResidentBlocksOfItsOwner) {
  bool missing = true, setMissing = true;
  platform::Text data;
  RunOn(machine_, [&] {
    missing = platform::ResidentData("DOSKEY", data);
    setMissing = platform::SetResidentData("DOSKEY", "x");
    platform::TakeMemory({"DOSKEY", MemoryUse::kProgram, 100, true, "alt"});
    platform::TakeMemory({"DOSKEY", MemoryUse::kData, 100, false, "nicht resident"});
    platform::TakeMemory({"DOSKEY", MemoryUse::kProgram, 100, true, "neu"});
    static_cast<void>(platform::SetResidentData("DOSKEY", "neuer"));
    static_cast<void>(platform::ResidentData("DOSKEY", data));
  });
  EXPECT_FALSE(missing);
  EXPECT_FALSE(setMissing);
  EXPECT_EQ(data, "neuer");
}

}  // namespace
