// The machine's start (COMMAND /P) on any C:\CONFIG.SYS: its menus, blocks, INCLUDEs and
// settings, once without keys and once with keys the input chooses (what follows its first NUL
// byte, one key a byte). Properties: every start ends, also where submenus lead to each other
// (a hang is what libFuzzer reports); no path outside the drive folders is touched or read
// (fuzz/shell_run.h); every line that the start reports as faulty ("Fehler in CONFIG.SYS,
// Zeile N"), and every line the file's reading numbers, is a line of the file that holds a
// statement: not past its end, not blank, no remark, no block's name.

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "fuzz/run_machine.h"
#include "fuzz/shell_run.h"
#include "shell/start/config_sys.h"

namespace {

// The file's lines as DOS reads them, numbered from 1: up to Ctrl-Z, parted by CR LF, CR or LF.
// A model of its own, not the interpreter's reading.
std::vector<std::string> FileLines(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size() && text[i] != '\x1A'; ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back() += text[i];
    }
  }
  return lines;
}

bool HoldsAStatement(const std::vector<std::string>& lines, unsigned number) {
  if (number < 1 || number > lines.size()) return false;
  const std::string& line = lines[number - 1];
  const size_t start = line.find_first_not_of(" \t");
  if (start == std::string::npos) return false;
  const std::string rest = line.substr(start);
  if (rest[0] == ';' || rest[0] == '[') return false;
  const bool rem = rest.size() >= 3 && (rest[0] | 0x20) == 'r' && (rest[1] | 0x20) == 'e' &&
                   (rest[2] | 0x20) == 'm' &&
                   (rest.size() == 3 || rest[3] == ' ' || rest[3] == '\t');
  return !rem;
}

void CheckReportedLines(const std::string& screen, const std::vector<std::string>& lines) {
  static const std::string kReport = "Fehler in CONFIG.SYS, Zeile ";
  std::istringstream rows(screen);
  for (std::string row; std::getline(rows, row);) {
    if (row.compare(0, kReport.size(), kReport) != 0) continue;
    const std::string digits = row.substr(kReport.size());
    FUZZ_CHECK(!digits.empty() && digits.size() <= 5 &&
               digits.find_first_not_of("0123456789") == std::string::npos);
    FUZZ_CHECK(HoldsAStatement(lines, static_cast<unsigned>(std::stoul(digits))));
  }
}

// A key for each byte: what a start menu and the start's questions take.
std::string Keys(const std::string& bytes) {
  static const char* const kKeys[] = {
      "1", "2", "3",           "<Enter>",     "<Up>",  "<Down>",   "<F5>", "<F8>",
      "j", "n", "<Wait 1000>", "<Wait 6000>", "<Esc>", "<Ctrl-C>", "x",    "<Wait 100000>"};
  std::string keys;
  for (const char c : bytes) keys += kKeys[static_cast<uint8_t>(c) % 16];
  return keys;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string input(reinterpret_cast<const char*>(data), size);
  const size_t nul = input.find('\0');
  const std::string config = input.substr(0, nul);
  const std::string keys =
      nul == std::string::npos ? "<Wait 2000>2<Enter>jjjjjjjj" : Keys(input.substr(nul + 1));
  const std::vector<std::string> lines = FileLines(config);
  for (const shell::ConfigBlock& block : shell::ParseConfigSys(config).blocks) {
    for (const shell::ConfigLine& line : block.lines)
      FUZZ_CHECK(HoldsAStatement(lines, line.number));
  }
  const std::string path = fuzz::TheRunMachine().cRoot + "/CONFIG.SYS";
  const auto prepare = [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << config; };
  for (const std::string& typed : {std::string(), keys})
    CheckReportedLines(fuzz::RunShell({"/P", "/N"}, typed, prepare), lines);
  return 0;
}
