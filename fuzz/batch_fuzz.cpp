// The command interpreter's batch files on any text, run as C:\FUZZ.BAT with two parameters and
// a few answers typed. Properties (fuzz/shell_run.h): no path outside the drive folders is
// touched or read, and every run ends.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/run_machine.h"
#include "fuzz/shell_run.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string batch(reinterpret_cast<const char*>(data), size);
  const std::string path = fuzz::TheRunMachine().cRoot + "/FUZZ.BAT";
  fuzz::RunShell({"/C", "C:\\FUZZ.BAT", "EINS", "C:\\TEXT.TXT"},
                 "J<Enter>NJ 1<Enter>J<Enter>J<Enter>",
                 [&] { std::ofstream(path, std::ios::binary | std::ios::trunc) << batch; });
  return 0;
}
