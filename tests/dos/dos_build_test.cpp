// The DOS build's programs themselves: the corrector, the calculator and the installer run on a
// PC without a maths coprocessor, so their code holds no x87 instruction; the demo is built for
// the coprocessor and checks for it at its start.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/dos/runs.h"
#include "tests/support/shell.h"

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

struct Listing {
  int instructions = 0;
  int x87 = 0;
  std::string firstX87;
};

// objdump's listing of the 16-bit code. Every x87 instruction, and no other of the 386, has a
// mnemonic that starts with 'f' (fld, fninit, fwait, ...).
Listing Disassembled(const std::string& elf) {
  const testing_support::CommandResult objdump =
      RunCommand("objdump -d -m i8086 --no-show-raw-insn " + ShellQuoted(elf), /*withStderr=*/false);
  EXPECT_EQ(objdump.status, 0) << elf;
  Listing listing;
  std::istringstream lines(objdump.output);
  for (std::string line; std::getline(lines, line);) {
    const size_t tab = line.find('\t');
    if (tab == std::string::npos || line.find(':') > tab) continue;  // not an instruction
    ++listing.instructions;
    if (line.compare(tab + 1, 1, "f") == 0 && listing.x87++ == 0) listing.firstX87 = line;
  }
  return listing;
}

TEST(DosBuild, OnlyTheDemoNeedsACoprocessor) {
  if (dos_test::DosBuild().empty()) GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  struct Program {
    const char* name;
    bool needsCoprocessor;
  };
  for (const Program& program : {Program{"TAKTWERK", false}, Program{"JUSTAKT", false},
                                 Program{"INSTALLT", false}, Program{"DEMOTW", true}}) {
    SCOPED_TRACE(program.name);
    const std::string elf = dos_test::DosBuild() + "/elf/" + program.name + ".elf";
    ASSERT_TRUE(std::filesystem::exists(elf));
    const Listing listing = Disassembled(elf);
    EXPECT_GT(listing.instructions, 5000);  // the listing is the program's code
    if (program.needsCoprocessor) {
      EXPECT_GT(listing.x87, 0);
    } else {
      EXPECT_EQ(listing.x87, 0) << "the first: " << listing.firstX87;
    }
  }
}

}  // namespace
