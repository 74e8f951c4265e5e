// Every DOS program starts with code that an 8086 runs, up to the check that refuses a CPU below
// the 386 (dosbuild/runtime/start.S): no instruction of a later CPU and no operand or address
// size prefix before it, and its message is where the check points DS:DX.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/dosbuild/runs.h"
#include "tests/support/shell.h"
#include "tests/support/test_machine.h"

namespace {

using testing_support::RunCommand;
using testing_support::ShellQuoted;

struct Instruction {
  std::vector<int> bytes;
  std::string mnemonic;
  std::string operands;
  std::string line;
};

// The address of `symbol` in the ELF file; 0 when it has none.
unsigned long SymbolAddress(const std::string& elf, const std::string& symbol) {
  const testing_support::CommandResult nm = RunCommand("nm " + ShellQuoted(elf), false);
  std::istringstream lines(nm.output);
  for (std::string address, type, name; lines >> address >> type >> name;) {
    if (name == symbol) return std::strtoul(address.c_str(), nullptr, 16);
  }
  return 0;
}

// objdump's 16-bit listing from `start` to `stop`, raw bytes included.
std::vector<Instruction> Listing(const std::string& elf, unsigned long start, unsigned long stop) {
  const testing_support::CommandResult objdump =
      RunCommand("objdump -d -m i8086 -w --start-address=" + std::to_string(start) +
                     " --stop-address=" + std::to_string(stop) + " " + ShellQuoted(elf),
                 false);
  EXPECT_EQ(objdump.status, 0) << elf;
  std::vector<Instruction> listing;
  std::istringstream lines(objdump.output);
  for (std::string line; std::getline(lines, line);) {
    // "     100:\t9c                   \tpushf"
    const size_t colon = line.find(":\t");
    if (colon == std::string::npos) continue;
    const size_t tab = line.find('\t', colon + 2);
    Instruction instruction;
    instruction.line = line;
    std::istringstream hex(line.substr(colon + 2, tab - colon - 2));
    for (std::string byte; hex >> byte;) instruction.bytes.push_back(std::stoi(byte, nullptr, 16));
    if (tab != std::string::npos) {
      std::istringstream text(line.substr(tab + 1));
      text >> instruction.mnemonic;
      std::getline(text >> std::ws, instruction.operands);
    }
    listing.push_back(instruction);
  }
  return listing;
}

// What the 8086 has, as objdump names it (jump conditions under both of their names).
const std::set<std::string> k8086Mnemonics = {
    "aaa",  "aad",   "aam",    "aas",  "adc",   "add",  "and",  "call",  "cbw",  "clc",
    "cld",  "cli",   "cmc",    "cmp",  "cwd",   "daa",  "das",  "dec",   "div",  "hlt",
    "idiv", "imul",  "in",     "inc",  "int",   "into", "iret", "ja",    "jae",  "jb",
    "jbe",  "jcxz",  "je",     "jg",   "jge",   "jl",   "jle",  "jmp",   "jne",  "jno",
    "jnp",  "jns",   "jo",     "jp",   "js",    "lahf", "lds",  "lea",   "les",  "lods",
    "loop", "loope", "loopne", "mov",  "movs",  "mul",  "neg",  "nop",   "not",  "or",
    "out",  "pop",   "popf",   "push", "pushf", "rcl",  "rcr",  "ret",   "lret", "rol",
    "ror",  "sahf",  "sar",    "sbb",  "scas",  "shl",  "shr",  "stc",   "std",  "sti",
    "stos", "sub",   "test",   "xchg", "xlat",  "xor",  "cmps", "lcall", "ljmp", "wait"};

// Only the 8086's shifts by 1 or by CL; a 186 shifts by an immediate count, pushes immediates.
bool Is8086(const Instruction& instruction) {
  if (!k8086Mnemonics.count(instruction.mnemonic)) return false;
  for (int byte : instruction.bytes) {
    if (byte == 0x66 || byte == 0x67) return false;  // operand or address size
    if (byte != 0x26 && byte != 0x2E && byte != 0x36 && byte != 0x3E && byte != 0xF0 &&
        byte != 0xF2 && byte != 0xF3)
      break;  // the end of the prefixes
  }
  for (const char* later : {"%eax", "%ebx", "%ecx", "%edx", "%esi", "%edi", "%esp", "%ebp", "%fs",
                            "%gs", "%cr", "%dr"}) {
    if (instruction.operands.find(later) != std::string::npos) return false;
  }
  if (instruction.mnemonic == "push" && instruction.operands.find('$') != std::string::npos)
    return false;
  const bool shift = instruction.mnemonic == "shl" || instruction.mnemonic == "shr" ||
                     instruction.mnemonic == "sar" || instruction.mnemonic == "rol" ||
                     instruction.mnemonic == "ror" || instruction.mnemonic == "rcl" ||
                     instruction.mnemonic == "rcr";
  return !shift || instruction.operands.find('$') == std::string::npos;
}

// The EXE made of `elf`: on the distribution disk, beside dosrun or on the tests' disk.
std::string ExeBytes(const std::filesystem::path& elf) {
  for (const char* disk : {"/dist/", "/dosrun.d/", "/probe-disk/"}) {
    std::ifstream in(dos_test::DosBuild() + disk + elf.stem().string() + ".EXE", std::ios::binary);
    if (in) return std::string(std::istreambuf_iterator<char>(in), {});
  }
  return {};
}

TEST(DosBuild, EveryProgramChecksForA386WithCodeThatAn8086Runs) {
  if (dos_test::DosBuild().empty()) {
    GTEST_SKIP() << "DOS build not tested: " << dos_test::DosMissing();
  }
  const std::string message = "Dieses Programm braucht einen 386er oder neueren Prozessor.\r\n$";
  int programs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dos_test::DosBuild() + "/elf")) {
    const std::string elf = entry.path().string();
    SCOPED_TRACE(elf);
    ++programs;
    const unsigned long start = SymbolAddress(elf, "_start");
    const unsigned long checked = SymbolAddress(elf, "CpuIs386");
    ASSERT_EQ(start, 0x100u);  // the entry of every EXE of the small model
    ASSERT_GT(checked, start);
    const unsigned long dataStart = SymbolAddress(elf, "__data_lma");
    const std::string exe = ExeBytes(entry.path());
    ASSERT_FALSE(exe.empty());
    const std::vector<Instruction> listing = Listing(elf, start, checked);
    ASSERT_GE(listing.size(), 10u);
    bool printsMessage = false, endsWithCode1 = false;
    for (size_t i = 0; i < listing.size(); ++i) {
      const Instruction& instruction = listing[i];
      EXPECT_TRUE(Is8086(instruction)) << instruction.line;
      // int 21h, 9 writes DS:DX, DS the data segment: the message lies there, at DX.
      if (instruction.mnemonic == "mov" && instruction.operands.find(",%dx") != std::string::npos) {
        const unsigned long offset = std::strtoul(instruction.operands.c_str() + 1, nullptr, 16);
        // The EXE file: a header of 0x20 bytes, the code from offset 0x100, then the data.
        const unsigned long at = 0x20 + dataStart - 0x100 + offset;
        printsMessage = at < exe.size() && exe.compare(at, message.size(), message) == 0;
      }
      if (instruction.operands == "$0x4c01,%ax" && i + 1 < listing.size() &&
          listing[i + 1].line.find("int    $0x21") != std::string::npos)
        endsWithCode1 = true;
    }
    EXPECT_TRUE(printsMessage);
    EXPECT_TRUE(endsWithCode1);
  }
  EXPECT_GE(programs, 4);
}

}  // namespace
