// Every DOS program starts with code that an 8086 runs, up to the check that refuses a CPU below
// the 386 (dosbuild/runtime/start.S): no instruction of a later CPU and no operand or address
// size prefix before it, and its message is where the check points DS:DX.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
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
  unsigned long address = 0;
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
    instruction.address = std::strtoul(line.c_str(), nullptr, 16);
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

// How a CPU keeps what POPF writes into FLAGS: the 8086 and 80186 hold bits 12-15 set, the 286
// in real mode holds them clear; a 386 keeps IOPL and NT (bit 15 stays clear), except IOPL in
// virtual 8086 mode under a monitor that lets POPF through.
enum class Cpu { k8086, k286, k386, k386Virtual8086 };

uint16_t Popped(Cpu cpu, uint16_t value, uint16_t before) {
  switch (cpu) {
    case Cpu::k8086: return value | 0xF000;
    case Cpu::k286: return value & 0x0FFF;
    case Cpu::k386: return value & 0x7FFF;
    case Cpu::k386Virtual8086: return (value & 0x4FFF) | (before & 0x3000);
  }
  return value;
}

struct CheckRun {
  bool reachedCpuIs386 = false;
  int exitCode = -1;    // AL of int 21h, 4Ch
  long printedAt = -1;  // DX of int 21h, 9
  std::string fault;    // an instruction the model does not know
};

// Runs the listing from its first instruction as `cpu` would, with the few instructions the
// check is made of (anything else is a fault), until CpuIs386 or the end of the program.
CheckRun RunCheck(const std::vector<Instruction>& listing, unsigned long cpuIs386, Cpu cpu) {
  std::map<std::string, uint16_t> reg = {{"%ax", 0},      {"%cx", 0},      {"%dx", 0},
                                         {"%ds", 0x1234}, {"%es", 0x1234}, {"%ss", 0x2345}};
  const uint16_t startFlags = cpu == Cpu::k8086 ? 0xF202 : 0x0202;
  uint16_t flags = startFlags;
  bool zero = false;
  std::vector<uint16_t> stack;
  CheckRun run;
  size_t i = 0;
  auto value = [&](const std::string& operand) -> uint16_t {
    if (operand[0] == '$')
      return static_cast<uint16_t>(std::strtoul(operand.c_str() + 1, nullptr, 16));
    return reg.count(operand) ? reg[operand] : 0;
  };
  for (int steps = 0; steps < 200 && i < listing.size(); ++steps) {
    const Instruction& at = listing[i++];
    const std::string& op = at.mnemonic;
    const size_t comma = at.operands.find(',');
    const std::string source = at.operands.substr(0, comma);
    const std::string target = comma == std::string::npos ? "" : at.operands.substr(comma + 1);
    auto jump = [&]() {  // to CpuIs386, the end of the listing, or within it
      const unsigned long to = std::strtoul(at.operands.c_str(), nullptr, 16);
      for (i = 0; i < listing.size() && listing[i].address != to; ++i) {
      }
      if (i == listing.size() && to != cpuIs386) run.fault = "a jump out of the check: " + at.line;
    };
    const bool popping = op == "popf" || op == "pop";
    if (popping && stack.empty()) {
      run.fault = "a pop of an empty stack: " + at.line;
    } else if (op == "pushf") {
      stack.push_back(flags);
    } else if (op == "popf") {
      flags = Popped(cpu, stack.back(), flags);
      stack.pop_back();
    } else if (op == "push" && reg.count(at.operands)) {
      stack.push_back(reg[at.operands]);
    } else if (op == "pop" && reg.count(at.operands)) {
      reg[at.operands] = stack.back();
      stack.pop_back();
    } else if (op == "mov" && target == "%ah") {
      reg["%ax"] = static_cast<uint16_t>((reg["%ax"] & 0xFF) | value(source) << 8);
    } else if (op == "mov" && reg.count(target)) {
      reg[target] = value(source);
    } else if ((op == "and" || op == "or") && reg.count(target)) {
      reg[target] = op == "and" ? reg[target] & value(source) : reg[target] | value(source);
      zero = reg[target] == 0;
    } else if (op == "test" && reg.count(target)) {
      zero = (reg[target] & value(source)) == 0;
    } else if (op == "cmp" && reg.count(target)) {
      zero = reg[target] == value(source);
    } else if (op == "je" || op == "jne") {
      if (zero == (op == "je")) jump();
    } else if (op == "int" && at.operands == "$0x21") {
      const uint16_t ax = reg["%ax"];
      if (ax >> 8 == 0x09) run.printedAt = reg["%dx"];
      if (ax >> 8 == 0x4C) {
        run.exitCode = ax & 0xFF;
        return run;
      }
    } else {
      run.fault = at.line;
    }
    if (!run.fault.empty()) return run;
  }
  run.reachedCpuIs386 = i >= listing.size();  // by a jump or by falling through
  if (run.reachedCpuIs386 && flags != startFlags) run.fault = "FLAGS not given back";
  return run;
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
    long messageAt = -1;
    for (size_t i = 0; i < listing.size(); ++i) {
      const Instruction& instruction = listing[i];
      EXPECT_TRUE(Is8086(instruction)) << instruction.line;
      // int 21h, 9 writes DS:DX, DS the data segment: the message lies there, at DX.
      if (instruction.mnemonic == "mov" && instruction.operands.find(",%dx") != std::string::npos) {
        const unsigned long offset = std::strtoul(instruction.operands.c_str() + 1, nullptr, 16);
        // The EXE file: a header of 0x20 bytes, the code from offset 0x100, then the data.
        const unsigned long at = 0x20 + dataStart - 0x100 + offset;
        printsMessage = at < exe.size() && exe.compare(at, message.size(), message) == 0;
        messageAt = static_cast<long>(offset);
      }
      if (instruction.operands == "$0x4c01,%ax" && i + 1 < listing.size() &&
          listing[i + 1].line.find("int    $0x21") != std::string::npos)
        endsWithCode1 = true;
    }
    EXPECT_TRUE(printsMessage);
    EXPECT_TRUE(endsWithCode1);

    // The check as each CPU runs it: below the 386 the message (where DX pointed above) and
    // exit code 1, from a 386 on the program with FLAGS as it found them.
    for (const Cpu cpu : {Cpu::k8086, Cpu::k286, Cpu::k386, Cpu::k386Virtual8086}) {
      const char* const kNames[] = {"8086", "286", "386", "386 in virtual 8086 mode"};
      SCOPED_TRACE(kNames[static_cast<int>(cpu)]);
      const CheckRun run = RunCheck(listing, checked, cpu);
      EXPECT_EQ(run.fault, "");
      const bool refused = cpu == Cpu::k8086 || cpu == Cpu::k286;
      EXPECT_EQ(run.reachedCpuIs386, !refused);
      EXPECT_EQ(run.exitCode, refused ? 1 : -1);
      EXPECT_EQ(run.printedAt, refused ? messageAt : -1);
    }
  }
  EXPECT_GE(programs, 4);
}

}  // namespace
