// The pc command on a full disk and on a read-only one (a small tmpfs of a mount namespace of
// the test's own, so that root meets them too): a machine is made whole or the command fails
// with 2, a change it cannot keep is no success, and a machine that cannot be written is not
// busy and still shows its clocks.

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

namespace fs = std::filesystem;
using testing_support::ShellQuoted;

std::string Command(const char* name) { return testing_support::BuildDir() + "/shell/" + name; }

// A disk of this many KB above what a machine's files take (its programs are one file).
std::string DiskOf(long long extraKb) {
  long long kb = extraKb;
  for (const char* name : {"COMMAND.COM", "ANSI.SYS", "COUNTRY.SYS"})
    kb += static_cast<long long>(fs::file_size(Command(name)) / 1024) + 8;
  return std::to_string(kb) + "k";
}

void ExpectLines(const std::string& output, const std::vector<std::string>& lines) {
  for (const std::string& line : lines)
    EXPECT_NE(output.find(line + "\n"), std::string::npos) << line << " in:\n" << output;
}

TEST(FullDisk, MakingAMachineFailsWith2LeavingNoPartialFileAndTheNextCommandCompletesIt) {
  // Room for the start-up files and half a command, until the filler goes.
  const long long diskKb = std::stoll(DiskOf(1024));
  const long long fillKb =
      diskKb - static_cast<long long>(fs::file_size(Command("MORE.COM")) / 2048);
  std::string script =
      "M=\"$DISK/m\"\n"
      "head -c " +
      std::to_string(fillKb) +
      "K /dev/zero > \"$DISK/fill\"\n"
      "\"$PC\" --machine \"$M\" clock >/dev/null 2>\"$DISK/err\"; echo \"made $?\"; cat \"$DISK/err\"\n"
      "echo \"partial $(find \"$M\" -name '.~tw:*' | wc -l)\"\n"
      "echo \"commands $(ls \"$M/C/DOS\" | wc -l)\"\n"
      "rm \"$DISK/fill\"\n"
      "\"$PC\" --machine \"$M\" clock >/dev/null; echo \"then $?\"\n"
      "echo \"in the making $(ls \"$M\" | grep -c making)\"\n";
  for (const char* name : {"COMMAND.COM", "MORE.COM", "FIND.EXE", "SORT.EXE", "ANSI.SYS"})
    script += std::string("cmp -s \"$M/C/DOS/") + name + "\" " + ShellQuoted(Command(name)) +
              " && echo 'same " + name + "'\n";
  const testing_support::ScratchDiskRun run =
      testing_support::RunOnScratchDisk(script, std::to_string(diskKb) + "k");
  if (!run.ran) GTEST_SKIP() << run.why;
  ExpectLines(run.result.output,
              {"made 2", "partial 0", "commands 0", "then 0", "in the making 0", "same COMMAND.COM",
               "same MORE.COM", "same FIND.EXE", "same SORT.EXE", "same ANSI.SYS"});
  // The interpreter on drive C: is the first program a machine gets.
  EXPECT_NE(run.result.output.find("C:\\COMMAND.COM: No space left on device"), std::string::npos)
      << run.result.output;
}

TEST(FullDisk, AClockSetThatCannotBeKeptIsNoSuccess) {
  const std::string script =
      "M=\"$DISK/m\"\n"
      "\"$PC\" --machine \"$M\" clock set '1996-05-10 14:05:00' || echo \"not made $?\"\n"
      "printf 'DATE 03.03.1999\\r\\n' > \"$M/C/D.BAT\"\n"
      "cat /dev/zero > \"$DISK/fill\" 2>/dev/null\n"
      "\"$PC\" --machine \"$M\" run --headless 'C:\\D.BAT' >/dev/null; echo \"run $?\"\n"
      "\"$PC\" --machine \"$M\" clock set '1999-03-03 12:00:00'; echo \"set $?\"\n"
      "\"$PC\" --machine \"$M\" clock\n";
  const testing_support::ScratchDiskRun run =
      testing_support::RunOnScratchDisk(script, DiskOf(512));
  if (!run.ran) GTEST_SKIP() << run.why;
  const std::string& output = run.result.output;
  ExpectLines(output, {"run 1", "set 1"});
  EXPECT_EQ(output.find("not made"), std::string::npos) << output;
  EXPECT_NE(output.find("pc: the PC clock's setting to 1999-03-03 "), std::string::npos) << output;
  EXPECT_NE(output.find(" is lost: the machine's state could not be written ("), std::string::npos)
      << output;
  EXPECT_NE(output.find("machine.state: No space left on device"), std::string::npos) << output;
  EXPECT_NE(output.find("\n1996-05-10 14:05:"), std::string::npos) << output;
}

// At a start, the disk filled by AUTOEXEC.BAT itself after the start's own state was written.
TEST(FullDisk, AClockSetThatAStartCannotKeepEndsItWith126) {
  const std::string script =
      "M=\"$DISK/m\"\n"
      "\"$PC\" --machine \"$M\" clock set '1996-05-10 14:05:00' || echo \"not made $?\"\n"
      "free=$(df -k \"$DISK\" | awk 'NR == 2 { print $4 }')\n"
      "head -c $((free * 2 / 3))K /dev/zero > \"$M/C/BIG.TXT\"\n"
      "printf 'TYPE C:\\\\BIG.TXT > C:\\\\FULL.TXT\\r\\nDATE 03.03.1999\\r\\n' > \"$M/C/AUTOEXEC.BAT\"\n"
      "\"$PC\" --machine \"$M\" boot --headless --no-prompt >/dev/null; echo \"boot $?\"\n"
      "\"$PC\" --machine \"$M\" clock\n";
  const testing_support::ScratchDiskRun run =
      testing_support::RunOnScratchDisk(script, DiskOf(2048));
  if (!run.ran) GTEST_SKIP() << run.why;
  const std::string& output = run.result.output;
  ExpectLines(output, {"boot 126"});
  EXPECT_EQ(output.find("not made"), std::string::npos) << output;
  EXPECT_NE(output.find("pc: the PC clock's setting to 1999-03-03 "), std::string::npos) << output;
  EXPECT_NE(output.find("\n1996-05-10 14:05:"), std::string::npos) << output;
}

TEST(ReadOnlyDisk, AMachineThatCannotBeWrittenIsNotBusyAndStillShowsItsClocks) {
  std::string script =
      "M=\"$DISK/m\"\n"
      "\"$PC\" --machine \"$M\" clock >/dev/null || echo \"not made $?\"\n"
      "mount -o remount,ro,bind \"$DISK\"\n";
  for (const char* reader : {"clock", "clock status", "clock true", "clock deviation"})
    script += std::string("\"$PC\" --machine \"$M\" ") + reader + " >/dev/null; echo \"read $?\"\n";
  for (const char* change : {"clock set '1999-01-01 00:00:00'", "clock drift 1", "clock loss 1",
                             "run --headless 'C:\\AUTOEXEC.BAT'", "boot --headless --no-prompt"}) {
    script += std::string("\"$PC\" --machine \"$M\" ") + change + "; echo \"change $?\"\n";
  }
  const testing_support::ScratchDiskRun run =
      testing_support::RunOnScratchDisk(script, DiskOf(512));
  if (!run.ran) GTEST_SKIP() << run.why;
  const std::string& output = run.result.output;
  EXPECT_EQ(output.find("not made"), std::string::npos) << output;
  EXPECT_EQ(output.find("busy"), std::string::npos) << output;
  size_t reads = 0, changes = 0, reasons = 0;
  for (size_t at = 0; (at = output.find("read 0\n", at)) != std::string::npos; ++at) ++reads;
  for (size_t at = 0; (at = output.find("change 2\n", at)) != std::string::npos; ++at) ++changes;
  for (size_t at = 0;
       (at = output.find("cannot be written (Read-only file system)", at)) != std::string::npos;
       ++at)
    ++reasons;
  EXPECT_EQ(reads, 4u) << output;
  EXPECT_EQ(changes, 5u) << output;
  EXPECT_EQ(reasons, 5u) << output;
}

}  // namespace
